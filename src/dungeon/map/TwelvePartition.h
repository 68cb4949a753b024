#pragma once
// Twelve rooms around a 4 x 4 grid whose four inner cells are crossroads.

#include "dungeon/map/IMapGenerator.h"

class TwelvePartition : public IMapGenerator {
public:
    /// Carves the floor; true.
    bool Generate() override;
};
