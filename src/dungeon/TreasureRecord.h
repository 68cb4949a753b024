#pragma once
// A buried-treasure room as the dungeon's "TreasureTable" describes it.

#include "dungeon/DropRow.h"
#include "dungeon/MonsterHouseRecord.h"

#include <vector>

struct TreasureRecord {
    std::vector<DropRow> Items;
    CountRange LandformCount;
    std::vector<DropRow> Landforms;
};
