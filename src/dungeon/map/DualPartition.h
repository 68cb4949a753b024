#pragma once
// Two large rooms side by side, joined by one corridor.

#include "dungeon/map/IMapGenerator.h"

class DualPartition : public IMapGenerator {
public:
    /// Carves the floor; true.
    bool Generate() override;
};
