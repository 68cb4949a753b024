#pragma once
// A grid of 2 to 4 columns and 2 to 4 rows of rooms, each joined to its right and lower
// neighbours.

#include "dungeon/map/IMapGenerator.h"

class NPartition : public IMapGenerator {
public:
    /// Carves the floor; true.
    bool Generate() override;
};
