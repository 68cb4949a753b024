/*
 * Tries one room in each half of the map, keeping four columns free between the two areas, and
 * reports success even when a room is absent.
 */
#include "dungeon/map/DualPartition.h"

#include "engine/random/IKavraRandomGenerator.h"

#include <algorithm>
#include <vector>

bool DualPartition::Generate()
{
    GeneratorRoom* rooms[2] = {
        PlaceRoomIfFits({18, 28}, {0, 0, Width / 2 - 2, Height}, {22, 34}, false, 3),
        PlaceRoomIfFits({18, 28}, {Width / 2 + 2, 0, Width, Height}, {22, 34}, false, 3),
    };
    // The corridor needs both ends, and either pointer may be null.
    if (rooms[0] && rooms[1])
        ConnectRooms(*rooms[0], *rooms[1], false);
    // The draw is made only when a monster house is wanted.
    if (Features & WantsMonsterHouse)
        if (GeneratorRoom* house = rooms[Random().Next() & 1])
            house->Kind = static_cast<std::int16_t>(eRoomType::MonsterHouse);
    return true;
}
