#pragma once
// Four rooms in the quarters of the map, joined in a ring.

#include "dungeon/map/IMapGenerator.h"

class QuadPartition : public IMapGenerator {
public:
    /// Carves the floor; true.
    bool Generate() override;
};
