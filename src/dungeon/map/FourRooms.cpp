#include "dungeon/map/FourRooms.h"

#include "engine/random/IKavraRandomGenerator.h"

#include <algorithm>

namespace {

enum Place { Top = 0, Left = 1, Right = 2, Bottom = 3 };
constexpr Place kPlacingOrder[] = {Top, Bottom, Left, Right};
constexpr std::int32_t kHubChance = 50;
constexpr std::int32_t kFourRoomsMazeChance = 50;
constexpr std::int32_t kHubReach = 3;

// Moves value toward goal by at most step cells.
std::int32_t Toward(std::int32_t value, std::int32_t goal, std::int32_t step)
{
    if (goal > value)
        return value + std::min(step, goal - value);
    return value - std::min(step, value - goal);
}

} // namespace

void FourRooms::JoinAroundCorner(GeneratorRoom& upright, GeneratorRoom& beside)
{
    // The upright room (top or bottom) uses the side facing the other room, the other room
    // (left or right) the side facing the upright one; each entrance sits in the half nearer
    // the corner, so both corridor pieces stay in the gap between the rooms.
    const bool besideIsWest = beside.X1 < upright.X0;
    const bool uprightIsNorth = upright.Y1 < beside.Y0;
    const std::int32_t uprightSide = besideIsWest ? GeneratorRoom::West : GeneratorRoom::East;
    const std::int32_t besideSide = uprightIsNorth ? GeneratorRoom::North : GeneratorRoom::South;

    GeneratorRoom::Range& uprightRange = upright.Sides[static_cast<std::size_t>(uprightSide)];
    GeneratorRoom::Range& besideRange = beside.Sides[static_cast<std::size_t>(besideSide)];
    const GeneratorRoom::Range keptUpright = uprightRange, keptBeside = besideRange;
    const std::int32_t uprightMiddle = (uprightRange.First + uprightRange.Last) / 2;
    const std::int32_t besideMiddle = (besideRange.First + besideRange.Last) / 2;
    if (uprightIsNorth) uprightRange.First = uprightMiddle; else uprightRange.Last = uprightMiddle;
    if (besideIsWest) besideRange.First = besideMiddle; else besideRange.Last = besideMiddle;
    const GridPoint a = StepOutDoor(uprightSide, upright);
    const GridPoint b = StepOutDoor(besideSide, beside);
    uprightRange = keptUpright;
    besideRange = keptBeside;

    // The bend starts where the two pieces would meet at a right angle and moves up to two
    // cells toward the corner on each axis, never past either step-out point.
    const GridPoint corner{besideIsWest ? beside.X1 + 1 : beside.X0 - 1, uprightIsNorth ? upright.Y1 + 1 : upright.Y0 - 1};
    GridPoint bend{b.x, a.y};
    bend.x = Toward(bend.x, corner.x, static_cast<std::int32_t>(Random().Next() % 3));
    bend.y = Toward(bend.y, corner.y, static_cast<std::int32_t>(Random().Next() % 3));
    bend.x = std::clamp(bend.x, std::min(a.x, b.x), std::max(a.x, b.x));
    bend.y = std::clamp(bend.y, std::min(a.y, b.y), std::max(a.y, b.y));
    CarveCorridor(a, bend, false);
    CarveCorridor(b, bend, true);
}

void FourRooms::CarveHub(GeneratorRoom* rooms[4])
{
    const GridPoint c{Width / 2, Height / 2};
    const GridPoint top = StepOutDoor(GeneratorRoom::South, *rooms[Top]);
    const GridPoint left = StepOutDoor(GeneratorRoom::East, *rooms[Left]);
    const GridPoint right = StepOutDoor(GeneratorRoom::West, *rooms[Right]);
    const GridPoint bottom = StepOutDoor(GeneratorRoom::North, *rooms[Bottom]);
    const std::int32_t rowFirst = std::min({left.y - 1, right.y - 1, c.y - kHubReach});
    const std::int32_t rowLast = std::max({left.y + 1, right.y + 1, c.y + kHubReach});
    const std::int32_t columnFirst = std::min({top.x - 1, bottom.x - 1, c.x - kHubReach});
    const std::int32_t columnLast = std::max({top.x + 1, bottom.x + 1, c.x + kHubReach});
    CarveVertical(rowFirst, rowLast, c.x);
    CarveHorizontal(columnFirst, columnLast, c.y);
    CarveCorridor(top, {c.x, rowFirst}, true);
    CarveCorridor(bottom, {c.x, rowLast}, true);
    CarveCorridor(left, {columnFirst, c.y}, false);
    CarveCorridor(right, {columnLast, c.y}, false);
}

bool FourRooms::Generate()
{
    const std::int32_t s = std::min(Width, Height);
    const std::int32_t ox = (Width - s) / 2, oy = (Height - s) / 2;
    const std::int32_t t = s / 3, u = 2 * s / 3;
    // The side areas reach 3 cells past the square; on a map not wide enough for that they
    // are cut back to the map, so no room reaches the ring.
    const auto clipped = [&](Area area) {
        return Area{std::max(area.X0, 0), std::max(area.Y0, 0), std::min(area.X1, Width), std::min(area.Y1, Height)};
    };
    const Area areas[4] = {
        clipped({ox + t, oy + 1, ox + u, oy + t + 3}),
        clipped({ox - 3, oy + t, ox + t + 3, oy + u}),
        clipped({ox + u - 3, oy + t, ox + s + 3, oy + u}),
        clipped({ox + t, oy + u - 3, ox + u, oy + s - 1}),
    };
    const SpecialIndices special = DrawSpecialIndices(4);

    GeneratorRoom* rooms[4] = {};
    for (const Place place : kPlacingOrder) {
        const Area& area = areas[place];
        const Size largest{area.X1 - area.X0 - 6, area.Y1 - area.Y0 - 6};
        Size least{area.X1 - area.X0 - 9, area.Y1 - area.Y0 - 9};
        // The shop does not grow, so at its least size it could be too narrow for any goods and
        // the floor that asked for one would have none: it is at least the shop size, within
        // the area's largest room.
        if (place == special.shop)
            least = {std::min(std::max(least.Width, ShopSize.Width), largest.Width),
                     std::min(std::max(least.Height, ShopSize.Height), largest.Height)};
        rooms[place] = PlaceRoomIfFits(least, area, largest, place != special.shop, 3);
        if (!rooms[place])
            continue;
        if (place == special.monsterHouse)
            rooms[place]->Kind = static_cast<std::int16_t>(eRoomType::MonsterHouse);
        else if (place == special.shop)
            rooms[place]->Kind = static_cast<std::int16_t>(eRoomType::Shop);
    }
    const bool hub = Random().Next() % 100 < kHubChance;
    const std::pair<Place, Place> corners[] = {{Top, Left}, {Top, Right}, {Bottom, Left}, {Bottom, Right}};
    for (const auto& [upright, beside] : corners)
        if (rooms[upright] && rooms[beside])
            JoinAroundCorner(*rooms[upright], *rooms[beside]);
    if (hub && rooms[Top] && rooms[Left] && rooms[Right] && rooms[Bottom])
        CarveHub(rooms);
    if (Random().Next() % 100 < kFourRoomsMazeChance)
        MazeRoll();
    return true;
}
