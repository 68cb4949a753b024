#pragma once
// What the floor map needs of one of its tile layers: its save record and the rebuilding
// of a dug cell's tile.

#include "app/SerializeObject.h"

#include <cstdint>

class IMapLayer : public SerializeObject {
public:
    /// Rebuilds the tile of cell (x, y) as a floor tile; nothing outside the layer.
    virtual void RebuildCellAsFloor(std::int32_t x, std::int32_t y) = 0;
};
