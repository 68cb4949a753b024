/*
 * Tries to place one room in each quarter of the map, joins neighbouring quarters where both have
 * a room, and then may turn one room into a monster house. If the drawn quarter is empty, no house
 * is made.
 */
#include "dungeon/map/QuadPartition.h"

#include "engine/random/IKavraRandomGenerator.h"

#include <algorithm>
#include <vector>

namespace {

// These values index both areas and rooms in Generate, so their order must match the areas listed
// there.
enum Quarter { TopLeft, TopRight, BottomRight, BottomLeft };

struct QuadPartitionLink {
    Quarter a, b;
    bool vertical;
};
constexpr QuadPartitionLink kLinks[] = {
    {TopLeft, TopRight, false}, {TopRight, BottomRight, true}, {BottomLeft, BottomRight, false}, {TopLeft, BottomLeft, true}};

} // namespace

bool QuadPartition::Generate()
{
    const std::int32_t w = Width, h = Height;
    const Area areas[4] = {{0, 0, w / 2, h / 2}, {w / 2, 0, w, h / 2}, {w / 2, h / 2, w, h}, {0, h / 2, w / 2, h}};
    GeneratorRoom* rooms[4] = {};
    for (int i = 0; i < 4; ++i)
        rooms[i] = PlaceRoomIfFits({20, 10}, areas[i], {24, 14}, false, 3);
    for (const QuadPartitionLink& link : kLinks)
        if (rooms[link.a] && rooms[link.b])
            ConnectRooms(*rooms[link.a], *rooms[link.b], link.vertical);
    // The draw is made only when a monster house is wanted.
    if (Features & WantsMonsterHouse)
        if (GeneratorRoom* house = rooms[Random().Next() % 4])
            house->Kind = static_cast<std::int16_t>(eRoomType::MonsterHouse);
    return true;
}
