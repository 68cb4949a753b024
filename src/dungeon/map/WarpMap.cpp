/*
 * Splits the map into areas and tries to place one room in each, without carving any corridor
 * between them.
 */
#include "dungeon/map/WarpMap.h"

#include "engine/random/IKavraRandomGenerator.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::int32_t kWarpMapSplitLimit = 20;
constexpr std::int32_t kWarpMapSplitEdge = 10;

} // namespace

bool WarpMap::Generate()
{
    const auto target = static_cast<std::size_t>(Random().NextIntRange(6, 7));
    const std::vector<Area> areas = SplitAreas(target, kWarpMapSplitLimit, kWarpMapSplitEdge);
    const bool grow = Random().Next() % 100 < 50;
    // One past the last index matches no area, so without a monster house the loop below covers
    // them all; otherwise the chosen area is skipped.
    std::size_t house = areas.size();
    if (Features & WantsMonsterHouse) {
        house = Random().Next() % areas.size();
        if (GeneratorRoom* room = PlaceRoomIfFits(MonsterHouseSize, areas[house], {10, 10}, grow, 3))
            room->Kind = static_cast<std::int16_t>(eRoomType::MonsterHouse);
    }
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (i != house)
            PlaceRoomIfFits({5, 5}, areas[i], {10, 10}, grow, 3);
    return true;
}
