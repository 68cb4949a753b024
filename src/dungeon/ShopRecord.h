#pragma once
// A floor shop's goods as the dungeon's "ShopTable" describes them.

#include "dungeon/DropRow.h"
#include "dungeon/WeightedValue.h"

#include <vector>

struct ShopRecord {
    std::vector<WeightedValue> ItemCount; ///< the number of goods, by weight
    std::vector<DropRow> Items;
};
