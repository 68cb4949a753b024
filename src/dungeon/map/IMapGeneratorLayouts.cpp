// The pieces several generators share: rooms only where they fit, crossroads, the maze roll,
// the area splits and doors with their step-out points.
#include "dungeon/map/IMapGenerator.h"

#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"

#include <algorithm>

namespace {

constexpr std::int32_t kSplitReach = 10; // a cut lies within this many cells of the middle

} // namespace

// Uses the same available size as PlaceRoomInArea, so the two must change together. An area from 0
// to 10 with margin 5 leaves one cell and passes; margin 6 leaves -1 and gives null. The pointer
// refers into Rooms and lasts until Reset.
GeneratorRoom* IMapGenerator::PlaceRoomIfFits(Size minimum, Area area, Size maximum, bool grow, std::int32_t margin)
{
    const std::int32_t availableWidth = area.X1 - 2 * margin - area.X0 + 1;
    const std::int32_t availableHeight = area.Y1 - 2 * margin - area.Y0 + 1;
    if (availableWidth < 1 || availableHeight < 1 || maximum.Width < 1 || maximum.Height < 1)
        return nullptr;
    return &PlaceRoomInArea(minimum, area, maximum, grow, margin);
}

GridPoint IMapGenerator::Crossroad(const Area& area)
{
    // An area from 0 to 20 gives bounds 4 and 15. The area must span at least 9 each way, or the
    // lower bound passes the upper one.
    const std::int32_t x = Random().NextIntRange(area.X0 + 4, area.X1 - 5);
    const std::int32_t y = Random().NextIntRange(area.Y0 + 4, area.Y1 - 5);
    return {x, y};
}

void IMapGenerator::MazeRoll(std::size_t first)
{
    std::vector<GeneratorRoom*> candidates;
    for (std::size_t i = first; i < Rooms.size(); ++i) {
        GeneratorRoom& room = Rooms[i];
        // One less than the number of columns, so an even value means an odd count: 5 columns give
        // 4.
        const std::int32_t w = room.X1 - room.X0;
        const std::int32_t h = room.Y1 - room.Y0;
        // Must match the test in MakeMaze, or the chosen room could be refused after the draw was
        // spent.
        if (room.Kind == 0 && w > 3 && h > 3 && w % 2 == 0 && h % 2 == 0)
            candidates.push_back(&room);
    }
    if (candidates.empty())
        return;
    MakeMaze(*candidates[Random().Next() % candidates.size()]);
}

std::vector<IMapGenerator::Area> IMapGenerator::SplitAreas(std::size_t target, std::int32_t limit, std::int32_t edge)
{
    std::vector<Area> areas{{0, 0, Width, Height}};
    while (areas.size() < target) {
        // The size of the list serves as "none found". The strict comparison below keeps the first
        // of equally large areas and leaves a side equal to limit uncut.
        std::size_t largest = areas.size();
        std::int32_t largestSide = limit;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            const std::int32_t side = std::max(areas[i].X1 - areas[i].X0, areas[i].Y1 - areas[i].Y0);
            if (side > largestSide) {
                largestSide = side;
                largest = i;
            }
        }
        if (largest == areas.size())
            break;
        // A copy is needed: the entry is overwritten with the first half before the second half is
        // built from the old bounds.
        const Area area = areas[largest];
        // Equal sides are cut at a column. For the cut range to stay in order, limit should be at
        // least twice edge.
        if (area.Y1 - area.Y0 > area.X1 - area.X0) {
            const std::int32_t mid = (area.Y0 + area.Y1) / 2;
            const std::int32_t y = Random().NextIntRange(std::max(area.Y0 + edge, mid - kSplitReach),
                                                         std::min(area.Y1 - edge, mid + kSplitReach));
            areas[largest] = {area.X0, area.Y0, area.X1, y};
            areas.push_back({area.X0, y, area.X1, area.Y1});
        } else {
            const std::int32_t mid = (area.X0 + area.X1) / 2;
            // For columns 0 to 56 with edge 8 the middle is 28, giving bounds 18 and 38. A cut at
            // 30 yields 0 to 30 and 30 to 56: both halves hold the cut line as a bound.
            const std::int32_t x = Random().NextIntRange(std::max(area.X0 + edge, mid - kSplitReach),
                                                         std::min(area.X1 - edge, mid + kSplitReach));
            areas[largest] = {area.X0, area.Y0, x, area.Y1};
            areas.push_back({x, area.Y0, area.X1, area.Y1});
        }
    }
    return areas;
}

// The point lies two cells from the room: with X0 at 10, the West door is at column 9 and the
// result at column 8. A corridor started there leaves the Entrance cell intact.
GridPoint IMapGenerator::StepOutDoor(std::int32_t side, GeneratorRoom& room)
{
    GridPoint point = MakeDoor(side, room);
    switch (side) {
    case GeneratorRoom::West: --point.x; break;
    case GeneratorRoom::North: --point.y; break;
    case GeneratorRoom::East: ++point.x; break;
    default: ++point.y; break;
    }
    return point;
}

IMapGenerator::SpecialIndices IMapGenerator::DrawSpecialIndices(std::int32_t count)
{
    SpecialIndices special;
    // At least 1, so that the remainder below never divides by zero.
    const auto n = static_cast<std::uint32_t>(std::max(count, 1));
    if (Features & WantsMonsterHouse)
        special.monsterHouse = static_cast<std::int32_t>(Random().Next() % n);
    if (Features & WantsShop) {
        if (special.monsterHouse < 0 || n < 2) {
            // With both wanted and a single room, the house takes it and the shop stays -1 without
            // a draw.
            special.shop = special.monsterHouse < 0 ? static_cast<std::int32_t>(Random().Next() % n) : -1;
        } else {
            // With 5 rooms and the house at 2, the draw is 0 to 3: 0 and 1 stay, 2 becomes 3 and 3
            // becomes 4, so the other four rooms are equally reachable.
            special.shop = static_cast<std::int32_t>(Random().Next() % (n - 1));
            if (special.shop >= special.monsterHouse)
                ++special.shop;
        }
    }
    return special;
}
