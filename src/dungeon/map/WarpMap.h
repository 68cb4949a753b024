#pragma once
// Six or seven rooms in split areas with no corridors: warp traps join them.

#include "dungeon/map/IMapGenerator.h"

class WarpMap : public IMapGenerator {
public:
    /// Carves the floor; true.
    bool Generate() override;
};
