#pragma once
// One cell's tile of a layer, kept in memory and in the save exactly as laid out here
// (116 bytes, little-endian): the floor and water flags, a fixed layout's tile index, the
// cell's world rectangle and four quarter pieces of source pixels.

#include <array>
#include <cstdint>

struct LayerTile {
    struct Quarter {
        float OffsetX = 0, OffsetY = 0; ///< source pixels inside the cell
        float SourceLeft = 0, SourceTop = 0, SourceWidth = 0, SourceHeight = 0;
    };

    std::uint8_t Floor = 0;       ///< the cell is Floor, Corridor, Entrance or Door
    std::uint8_t Water = 0;       ///< the cell is Water
    std::int16_t TileIndex = 0;   ///< a fixed layer's tile, -1 none
    float Width = 0, Height = 0;  ///< world units
    float X = 0, Y = 0;           ///< world units
    std::array<Quarter, 4> Quarters{}; ///< 0 top left, 1 top right, 2 bottom left, 3 bottom right
};

static_assert(sizeof(LayerTile) == 116, "a tile record is 116 bytes");
