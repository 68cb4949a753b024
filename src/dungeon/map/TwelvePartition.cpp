/*
 * Divides a centred square into sixteen cells, tries rooms in the outer twelve and puts crossroads
 * in the inner four, then carves the corridors. Rooms are numbered in scan order, and the link
 * tables rely on those numbers. The outer ring is joined directly, while the middle rows and
 * columns run from a room through two crossroads to the room opposite.
 */
#include "dungeon/map/TwelvePartition.h"

#include "engine/random/IKavraRandomGenerator.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::int32_t kReach = 3; // crossroad corridors end this far from the crossroad
constexpr std::int32_t kTwelvePartitionMazeChance = 30;

struct TwelvePartitionLink {
    int a, b;
    bool vertical;
};
// Numbers run 0 to 3 on the top row, then 4 and 5, 6 and 7 at the sides, and 8 to 11 on the bottom
// row.
constexpr TwelvePartitionLink kRingLinks[] = {{0, 1, false},  {1, 2, false}, {2, 3, false}, {8, 9, false}, {9, 10, false}, {10, 11, false},
                               {0, 4, true},   {4, 6, true},  {6, 8, true},  {3, 5, true},  {5, 7, true},   {7, 11, true}};

} // namespace

bool TwelvePartition::Generate()
{
    const std::int32_t s = std::min(Width, Height);
    const std::int32_t ox = (Width - s) / 2, oy = (Height - s) / 2;
    // For a 56 by 36 map, s is 36 and ox is 10, so the columns start at 10, 19, 28 and 37 and the
    // last ends at 46.
    const auto edgeX = [&](std::int32_t k) { return ox + k * s / 4; };
    const auto edgeY = [&](std::int32_t k) { return oy + k * s / 4; };
    const SpecialIndices special = DrawSpecialIndices(12);

    GeneratorRoom* rooms[12] = {};
    GridPoint crossroads[4];
    int roomCount = 0, crossroadCount = 0;
    for (std::int32_t row = 0; row < 4; ++row) {
        for (std::int32_t column = 0; column < 4; ++column) {
            const Area cell{edgeX(column), edgeY(row), edgeX(column + 1), edgeY(row + 1)};
            if (row >= 1 && row <= 2 && column >= 1 && column <= 2) {
                crossroads[crossroadCount++] = Crossroad(cell);
                continue;
            }
            // Widening the cell by one each way gives the room more space inside its margin of 3:
            // a cell 9 wide becomes 11, leaving 5 instead of 3. The clamps keep the area on the
            // map.
            const Area area{std::max(cell.X0 - 1, 0), std::max(cell.Y0 - 1, 0), std::min(cell.X1 + 1, Width),
                            std::min(cell.Y1 + 1, Height)};
            // The number advances even when no room fits, so the tables stay aligned and a null
            // entry just loses its links.
            const int number = roomCount++;
            GeneratorRoom* room = nullptr;
            if (number == special.monsterHouse) {
                room = PlaceRoomIfFits(MonsterHouseSize, area, {6, 6}, true, 3);
                if (room) room->Kind = static_cast<std::int16_t>(eRoomType::MonsterHouse);
            } else if (number == special.shop) {
                room = PlaceRoomIfFits(ShopSize, area, {6, 6}, false, 3);
                if (room) room->Kind = static_cast<std::int16_t>(eRoomType::Shop);
            } else {
                room = PlaceRoomIfFits({3, 3}, area, {6, 6}, true, 3);
            }
            rooms[number] = room;
        }
    }
    for (const TwelvePartitionLink& link : kRingLinks)
        if (rooms[link.a] && rooms[link.b])
            ConnectRooms(*rooms[link.a], *rooms[link.b], link.vertical);

    // Crossings: straight runs through every crossroad.
    for (const GridPoint& c : crossroads) {
        CarveHorizontal(c.x - kReach, c.x + kReach, c.y);
        CarveVertical(c.y - kReach, c.y + kReach, c.x);
    }
    // Middle rows: left room, two crossroads, right room.
    const int rowRooms[2][2] = {{4, 5}, {6, 7}};
    for (int r = 0; r < 2; ++r) {
        const GridPoint& left = crossroads[2 * r];
        const GridPoint& right = crossroads[2 * r + 1];
        if (GeneratorRoom* room = rooms[rowRooms[r][0]])
            CarveCorridor(StepOutDoor(GeneratorRoom::East, *room), {left.x - kReach, left.y}, false);
        // This stretch does not depend on the side rooms, and it starts where the crossing's arm
        // ends: crossroads at x 23 and 32 are joined from 26 to 29.
        CarveCorridor({left.x + kReach, left.y}, {right.x - kReach, right.y}, false);
        if (GeneratorRoom* room = rooms[rowRooms[r][1]])
            CarveCorridor({right.x + kReach, right.y}, StepOutDoor(GeneratorRoom::West, *room), false);
    }
    // Middle columns: top room, two crossroads, bottom room.
    const int columnRooms[2][2] = {{1, 9}, {2, 10}};
    for (int c = 0; c < 2; ++c) {
        const GridPoint& upper = crossroads[c];
        const GridPoint& lower = crossroads[c + 2];
        if (GeneratorRoom* room = rooms[columnRooms[c][0]])
            CarveCorridor(StepOutDoor(GeneratorRoom::South, *room), {upper.x, upper.y - kReach}, true);
        CarveCorridor({upper.x, upper.y + kReach}, {lower.x, lower.y - kReach}, true);
        if (GeneratorRoom* room = rooms[columnRooms[c][1]])
            CarveCorridor({lower.x, lower.y + kReach}, StepOutDoor(GeneratorRoom::North, *room), true);
    }
    if (Random().Next() % 100 < kTwelvePartitionMazeChance)
        MazeRoll();
    return true;
}
