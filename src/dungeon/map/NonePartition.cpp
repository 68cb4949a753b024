/*
 * Tries one of three room sizes at random and turns the room it gets into a monster house.
 */
#include "dungeon/map/NonePartition.h"

#include "engine/random/IKavraRandomGenerator.h"

#include <algorithm>
#include <vector>

bool NonePartition::Generate()
{
    GeneratorRoom* room = nullptr;
    switch (Random().NextIntRange(0, 2)) {
    case 0:
        if (Width >= 3 && Height >= 3)
            room = &AddRoom(1, 1, Width - 2, Height - 2);
        break;
    case 1: room = PlaceRoomIfFits({44, 24}, {0, 0, Width, Height}, {54, 34}, false, 3); break;
    default: room = PlaceRoomIfFits({30, 26}, {0, 0, Width, Height}, {34, 30}, false, 3); break;
    }
    // No room may have been placed, for instance in case 0 with a width of 2.
    if (room)
        room->Kind = static_cast<std::int16_t>(eRoomType::MonsterHouse);
    return true;
}
