#pragma once
// One draw layer of a floor as the floor script describes it.

#include <cstdint>
#include <string>

struct LayerDesc {
    std::int32_t Priority = 0;   ///< eDrawPriority of the layer
    bool Visible = false;
    std::int32_t TextureId = 0;  ///< the layer's tile texture
    std::uint8_t BlendMode = 0;  ///< eBlendMode
    bool HasTiles = false;       ///< Base64Tiles holds a fixed layout's tile data
    std::string Base64Tiles;
};
