#pragma once
// The records of the current dungeon: its description, the current floor's description and
// the drop rows that apply to that floor. Plain fields; loading from the dungeon's script
// pack is the work of the description reader.

#include "dungeon/DropRow.h"
#include "dungeon/DungeonDesc.h"
#include "dungeon/FloorDesc.h"

#include <array>
#include <vector>

struct DungeonDescription {
    /// Drop categories, in the order of the six drop tables.
    enum DropCategory : std::size_t { Items, Money, Power, FriendSpells, Traps, Landforms, kDropCategories };

    DungeonDesc Dungeon;
    FloorDesc Floor;
    std::array<std::vector<DropRow>, kDropCategories> DropTables;
    /// Per floor: the rows of each drop table whose band holds the current floor, in table order.
    std::array<std::vector<const DropRow*>, kDropCategories> FloorDrops;
};
