#pragma once
// One big monster-house room: the whole interior, or a large room in the middle.

#include "dungeon/map/IMapGenerator.h"

class NonePartition : public IMapGenerator {
public:
    /// Carves the floor; true.
    bool Generate() override;
};
