// The maze fill of a room: walls grow from the rock ring around it into the room.
#include "dungeon/map/IMapGenerator.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/ShuffleBytes.h"
#include "engine/random/IKavraRandomGenerator.h"

#include <algorithm>
#include <vector>

namespace {

// Indexes into kDirectionOffsets; adding 4 modulo 8 gives the opposite direction.
constexpr std::uint8_t kNorth = 0, kEast = 2, kSouth = 4, kWest = 6;
constexpr std::int32_t kWaterMazeChance = 50;

// A start point of a wall: the ring cell and the direction into the room (8 bytes).
struct StartPoint {
    std::int16_t x, y;
    std::int32_t direction;
};

// A walk still to be made: where it starts and the directions it has left to try.
struct PendingWalk {
    GridPoint at;
    std::vector<std::uint8_t> directions;
};

} // namespace

// Walls advance two cells at a time from the ring, so their nodes fall on odd offsets from X0 and
// Y0. In a room of columns 10 to 14 the nodes are at columns 11 and 13, which is why both
// differences must be even. Make the doors first, since walls are kept from starting at an
// Entrance.
bool IMapGenerator::MakeMaze(GeneratorRoom& room)
{
    const std::int32_t w = room.X1 - room.X0;
    const std::int32_t h = room.Y1 - room.Y0;
    if (w < 4 || h < 4 || w % 2 != 0 || h % 2 != 0 || room.Kind != 0)
        return false;

    const std::int32_t index = RoomIndex(room);
    // A grown side may hold leftover terrain, on which no wall can advance, so the full rectangle
    // becomes Floor and its door ranges are reset.
    if (!room.Rectangular) {
        for (std::int32_t y = room.Y0; y <= room.Y1; ++y)
            for (std::int32_t x = room.X0; x <= room.X1; ++x)
                if (CCell* cell = CarvableCell(x, y)) {
                    cell->Type = eCellType::Floor;
                    cell->Room = index;
                }
        room.Sides = {{{room.Y0 + 1, room.Y1 - 1}, {room.X0 + 1, room.X1 - 1}, {room.Y0 + 1, room.Y1 - 1},
                       {room.X0 + 1, room.X1 - 1}}};
        room.Rectangular = true;
    }

    std::vector<StartPoint> starts;
    // A wall starting at an Entrance would fill the room cell directly behind the door and block
    // it.
    const auto addStart = [&](std::int32_t x, std::int32_t y, std::uint8_t direction) {
        const CCell* cell = Cell(x, y);
        if (cell && cell->Type == eCellType::Entrance)
            return;
        starts.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), direction});
    };
    // The four loops go round the room from the top left corner, taking every second ring cell.
    // Their order is the input of the shuffle, so changing it changes the maze.
    for (std::int32_t x = room.X0 + 1; x <= room.X1 - 1; x += 2) addStart(x, room.Y0 - 1, kSouth);
    for (std::int32_t y = room.Y0 + 1; y <= room.Y1 - 1; y += 2) addStart(room.X1 + 1, y, kWest);
    for (std::int32_t x = room.X1 - 1; x >= room.X0 + 1; x -= 2) addStart(x, room.Y1 + 1, kNorth);
    for (std::int32_t y = room.Y1 - 1; y >= room.Y0 + 1; y -= 2) addStart(room.X0 - 1, y, kEast);
    ShufflePairs(starts.data(), starts.size(), Random());

    eCellType terrain = FillTerrain;
    room.Kind = static_cast<std::int16_t>(eRoomType::Maze);
    // The draw happens only when water is allowed.
    if ((Features & WaterAllowed) && Random().Next() % 100 < kWaterMazeChance) {
        terrain = eCellType::Water;
        room.Kind = static_cast<std::int16_t>(eRoomType::WaterMaze);
    }

    // Counts steps of two cells in one walk: differences of 8 and 6 give 5.
    const std::int32_t budget = std::max(w, h) / 2 + 1;
    std::vector<PendingWalk> pending;
    const auto walk = [&](PendingWalk next) {
        GridPoint at = next.at;
        std::vector<std::uint8_t> directions = std::move(next.directions);
        for (std::int32_t steps = budget; steps > 0; --steps) {
            bool stepped = false;
            for (std::size_t i = 0; i < directions.size(); ++i) {
                const GridPoint d = kDirectionOffsets[directions[i]];
                CCell* neighbour = Cell(at.x + d.x, at.y + d.y);
                CCell* beyond = Cell(at.x + 2 * d.x, at.y + 2 * d.y);
                // The far cell must still be Floor. A wall therefore never runs into another one,
                // which would close off a pocket of the room.
                if (!neighbour || !beyond || beyond->Type != eCellType::Floor)
                    continue;
                neighbour->Type = terrain;
                beyond->Type = terrain;
                // The untried directions are kept with the position, so another wall can branch
                // from here later. This must precede the update of at and directions.
                if (i + 1 < directions.size())
                    pending.push_back({at, std::vector<std::uint8_t>(directions.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                                                     directions.end())});
                // Going back would meet the wall just built: from 6 (West) the excluded direction
                // is (6 + 4) % 8 = 2 (East).
                const std::uint8_t back = static_cast<std::uint8_t>((directions[i] + 4) % 8);
                at = {at.x + 2 * d.x, at.y + 2 * d.y};
                directions.clear();
                for (std::uint8_t axis : {kNorth, kEast, kSouth, kWest})
                    if (axis != back)
                        directions.push_back(axis);
                ShuffleBytes(directions.data(), directions.size(), Random());
                stepped = true;
                break;
            }
            // A boxed-in walk keeps what it has built. One that uses up its budget drops the fresh
            // directions of its last node.
            if (!stepped)
                return;
        }
    };
    // All ring starts run before any branch, so the branches fill the space these first walls
    // leave.
    while (!starts.empty()) {
        const StartPoint start = starts.back();
        starts.pop_back();
        walk({{start.x, start.y}, {static_cast<std::uint8_t>(start.direction)}});
    }
    while (!pending.empty()) {
        // The entry is moved out and removed before walking, because the walk may push onto this
        // same list.
        PendingWalk next = std::move(pending.back());
        pending.pop_back();
        walk(std::move(next));
    }
    return true;
}
