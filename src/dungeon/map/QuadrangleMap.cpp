/*
 * Carves a central hall first and then fits rooms into twelve overlapping areas around it, joining
 * each placed room to the hall at once. A requested shop and monster house choose their areas
 * before the plain rooms, all from one shuffled order. The joins read hall_, so the hall must
 * exist before them, and its pointer is kept while more rooms are added, so rooms must not move in
 * memory.
 */
#include "dungeon/map/QuadrangleMap.h"

#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::int32_t kHallWidth = 26, kHallHeight = 12;
constexpr IMapGenerator::Size kQuadrangleMapLargest{8, 8};
constexpr std::int32_t kQuadrangleMapFeatureRoom = 6;
constexpr std::int32_t kQuadrangleMapMazeChance = 50;

} // namespace

GridPoint QuadrangleMap::HallDoor(std::int32_t side, std::int32_t first, std::int32_t last)
{
    // The hall's side range is narrowed for the one draw, so MakeDoor places the entrance.
    GeneratorRoom::Range& range = hall_->Sides[static_cast<std::size_t>(side)];
    // The full range has to come back, or later entrances on this side would stay confined to this
    // one's stretch.
    const GeneratorRoom::Range kept = range;
    range = {first, last};
    const GridPoint point = StepOutDoor(side, *hall_);
    range = kept;
    return point;
}

void QuadrangleMap::JoinToHall(GeneratorRoom& room, const Candidate& candidate)
{
    const GeneratorRoom& hall = *hall_;
    const Area& area = candidate.area;
    const auto straight = [&](std::int32_t roomSide, std::int32_t hallSide, std::int32_t first, std::int32_t last) {
        const GridPoint from = StepOutDoor(roomSide, room);
        const GridPoint to = HallDoor(hallSide, first, last);
        CarveCorridor(from, to, roomSide == GeneratorRoom::North || roomSide == GeneratorRoom::South);
    };
    switch (candidate.join) {
    case Join::FromWest:
        // The stretch stays off the hall's corners and three cells inside the area. With a hall on
        // rows 12 to 24, the area on rows 10 to 20 gives 13 to 17 and the one on rows 16 to 26
        // gives 19 to 23, so the two entrances do not meet.
        return straight(GeneratorRoom::East, GeneratorRoom::West, std::max(hall.Y0 + 1, area.Y0 + 3), std::min(hall.Y1 - 1, area.Y1 - 3));
    case Join::FromEast:
        return straight(GeneratorRoom::West, GeneratorRoom::East, std::max(hall.Y0 + 1, area.Y0 + 3), std::min(hall.Y1 - 1, area.Y1 - 3));
    case Join::FromNorth:
        return straight(GeneratorRoom::South, GeneratorRoom::North, std::max(hall.X0 + 1, area.X0 + 3), std::min(hall.X1 - 1, area.X1 - 3));
    case Join::FromSouth:
        return straight(GeneratorRoom::North, GeneratorRoom::South, std::max(hall.X0 + 1, area.X0 + 3), std::min(hall.X1 - 1, area.X1 - 3));
    default: break;
    }
    const bool west = candidate.join == Join::CornerNorthWest || candidate.join == Join::CornerSouthWest;
    const bool north = candidate.join == Join::CornerNorthWest || candidate.join == Join::CornerNorthEast;
    const std::int32_t hallSide = north ? GeneratorRoom::North : GeneratorRoom::South;
    const bool besideColumns = west ? room.X1 < hall.X0 - 1 : room.X0 > hall.X1 + 1;
    if (!besideColumns) {
        // A corner room reaching over the hall's columns is joined straight down (or up) to
        // the hall, at a column it shares with the hall where it can.
        const std::int32_t first = std::max(hall.X0 + 1, room.X0);
        // For a western room on columns 8 to 16 and a hall from 15 to 41, both ends come to 16;
        // the outer max keeps last from falling below first.
        const std::int32_t last = std::max(first, std::min(hall.X1 - 1, room.X1));
        return straight(north ? GeneratorRoom::South : GeneratorRoom::North, hallSide, std::min(first, hall.X1 - 1), last);
    }
    const GridPoint from = StepOutDoor(west ? GeneratorRoom::East : GeneratorRoom::West, room);
    const GridPoint to = west ? HallDoor(hallSide, hall.X0 + 1, area.X1 - 3) : HallDoor(hallSide, area.X0 + 3, hall.X1 - 1);
    // The bend lies on the room's row, at a column between the room and the hall entrance.
    const GridPoint bend{Random().NextIntRange(from.x, to.x), from.y};
    CarveCorridor(from, bend, false);
    CarveCorridor(bend, to, true);
}

bool QuadrangleMap::Generate()
{
    hall_ = nullptr;
    // The hall counts towards this number, so 5 asks for four rooms around it.
    const auto wanted = static_cast<std::size_t>(Random().NextIntRange(5, 11));
    const std::int32_t w = Width, h = Height;
    // The hall keeps its place; on a map too small for it, it is cut back inside the ring.
    const std::int32_t hx0 = std::max((w - kHallWidth) / 2, 2), hy0 = std::max((h - kHallHeight) / 2, 2);
    const std::int32_t hx1 = std::min((w - kHallWidth) / 2 + kHallWidth, w - 3);
    const std::int32_t hy1 = std::min((h - kHallHeight) / 2 + kHallHeight, h - 3);
    // Happens when the width or height is below 5; this call then adds no room and still returns
    // true.
    if (hx1 < hx0 || hy1 < hy0)
        return true;
    hall_ = &AddRoom(hx0, hy0, hx1, hy1);

    std::vector<Candidate> candidates = {
        {{0, 0, w / 3 + 2, hy0 - 1}, Join::CornerNorthWest},
        {{w / 3 - 2, 0, w / 2 + 2, hy0 - 1}, Join::FromNorth},
        {{w / 2 - 2, 0, 2 * w / 3 + 2, hy0 - 1}, Join::FromNorth},
        {{2 * w / 3 - 2, 0, w, hy0 - 1}, Join::CornerNorthEast},
        {{0, hy1 + 1, w / 3 + 2, h}, Join::CornerSouthWest},
        {{w / 3 - 2, hy1 + 1, w / 2 + 2, h}, Join::FromSouth},
        {{w / 2 - 2, hy1 + 1, 2 * w / 3 + 2, h}, Join::FromSouth},
        {{2 * w / 3 - 2, hy1 + 1, w, h}, Join::CornerSouthEast},
        {{0, hy0 - 2, hx0 - 1, hy0 + 8}, Join::FromWest},
        {{0, hy0 + 4, hx0 - 1, hy0 + 14}, Join::FromWest},
        {{hx1 + 1, hy0 - 2, w, hy0 + 8}, Join::FromEast},
        {{hx1 + 1, hy0 + 4, w, hy0 + 14}, Join::FromEast},
    };
    std::vector<std::int32_t> order(candidates.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::int32_t>(i);
    // Shuffling indices rather than the areas themselves keeps used in step with candidates.
    map_->ShuffleIndices(order);
    const bool grow = Random().Next() % 100 < 50;

    std::vector<bool> used(candidates.size());
    const auto takeFirstFitting = [&](Size minimum, bool grows, eRoomType kind) {
        for (const std::int32_t index : order) {
            const Candidate& candidate = candidates[static_cast<std::size_t>(index)];
            const Area& area = candidate.area;
            // Six cells are three of margin on each side, so a minimum width of 5 needs an area 11
            // wide. The first area that passes is the one attempt: it is used up even if no room
            // is placed in it.
            if (used[static_cast<std::size_t>(index)] || area.X1 - area.X0 < minimum.Width + kQuadrangleMapFeatureRoom ||
                area.Y1 - area.Y0 < minimum.Height + kQuadrangleMapFeatureRoom)
                continue;
            used[static_cast<std::size_t>(index)] = true;
            if (GeneratorRoom* room = PlaceRoomIfFits(minimum, area, kQuadrangleMapLargest, grows, 3)) {
                room->Kind = static_cast<std::int16_t>(kind);
                JoinToHall(*room, candidate);
            }
            return;
        }
    };
    if (Features & WantsShop)
        takeFirstFitting(ShopSize, false, eRoomType::Shop);
    if (Features & WantsMonsterHouse) {
        // One time in twelve the hall itself becomes the monster house and no area is used.
        if (Random().Next() % 12 != 0)
            takeFirstFitting(MonsterHouseSize, grow, eRoomType::MonsterHouse);
        else
            hall_->Kind = static_cast<std::int16_t>(eRoomType::MonsterHouse);
    }
    for (const std::int32_t index : order) {
        // Rooms already placed count too, and a failed placement moves on to the next area, so the
        // total may stay below the number wanted.
        if (Rooms.size() >= wanted)
            break;
        if (used[static_cast<std::size_t>(index)])
            continue;
        const Candidate& candidate = candidates[static_cast<std::size_t>(index)];
        if (GeneratorRoom* room = PlaceRoomIfFits({3, 3}, candidate.area, kQuadrangleMapLargest, grow, 3))
            JoinToHall(*room, candidate);
    }

    // Half of the rolls lead to a maze step. There a second roll of 0 to 4 turns a plain hall into
    // a maze; a hall that is a monster house skips that roll and goes to MazeRoll.
    if (Random().Next() % 100 < kQuadrangleMapMazeChance) {
        if (hall_->Kind == 0 && Random().Next() % 100 <= 4)
            MakeMaze(*hall_);
        else
            MazeRoll(1);
    }
    return true;
}
