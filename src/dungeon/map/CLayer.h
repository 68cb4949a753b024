#pragma once
// One drawn layer of the floor: a tile per cell, either built from the cell types with wall
// and water autotiles (a generated floor) or holding a fixed layout's tile indices. Drawn
// through the sprite drawer under the camera, saved inside the floor map record.

#include "dungeon/map/IMapLayer.h"
#include "dungeon/map/LayerTile.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Kavra::Graphics {
class IKavraSpriteDraw;
class IKavraTexture;
}

class CDungeonMap;
struct LayerDesc;
class IMapCameraView;

class CLayer : public IMapLayer {
public:
    /// A cell is 128 source pixels and 100 world units.
    static constexpr float kSourceToWorld = 100.0f / 128.0f;
    static constexpr float kCellWorld = 100.0f;
    /// Stored priorities moved on load: 9 becomes 10 and 11 becomes 12.
    static constexpr std::int32_t kRemappedPriorities[][2] = {{9, 10}, {11, 12}};

    /// An empty layer over the map, whose cell types and generator it uses; the map outlives it.
    explicit CLayer(const CDungeonMap& map);

    /// Makes the autotiled layer of the map's cells (blend mode 0), rolling every tile's
    /// variant and row shifts on the map's generator in grid order.
    void BuildAutotiled(std::int32_t priority, bool visible, std::int32_t textureId);
    /// Makes a fixed layer of the given tile indices (one per cell in grid order, -1 none).
    void BuildFixed(std::int32_t priority, bool visible, std::int32_t textureId, std::int32_t blendMode,
                    const std::vector<std::int16_t>& tileIndices);
    /// Makes a fixed layer with the description's fields, its tiles read from the text: tile
    /// 8 x row + column for a used entry (with the cell's floor and water flags, its size and
    /// place), no tile (-1, all else zero) for an empty one or past a short text.
    void LoadBase64Tiles(std::string_view text, const LayerDesc& desc);
    /// Turns the cell's tile into a floor tile and rebuilds the touching wall quarters of its
    /// neighbours; nothing outside the layer.
    void RebuildCellAsFloor(std::int32_t x, std::int32_t y) override;
    /// Draws the visible tiles with texture A (the layer's tileset) and B (the water tileset)
    /// under the camera, and solid wall outside an autotiled map; ends the drawer's batch.
    void Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, Kavra::Graphics::IKavraTexture* textureA,
              Kavra::Graphics::IKavraTexture* textureB, const IMapCameraView& camera) const;

    /// Writes the layer record (fields, tile count, raw tile records).
    void Save(Serializer& out) const override;
    /// Reads a layer record; a tile count the stream cannot hold fails the reader.
    void Load(Deserializer& in) override;

    std::int32_t Priority = 0;
    std::uint8_t Visible = 0;
    std::uint8_t Autotiled = 0;
    std::int32_t TextureId = 0;
    std::int32_t BlendMode = 0;
    std::int32_t PixelWidth = 0, PixelHeight = 0;
    std::vector<LayerTile> Tiles;

private:
    void BuildTile(std::int32_t x, std::int32_t y);
    void RollFloorVariant(LayerTile& tile) const;
    void BuildQuarter(std::int32_t x, std::int32_t y, std::size_t quarter, bool water);
    bool IsSameKind(std::int32_t x, std::int32_t y, bool water) const;
    LayerTile* TileAt(std::int32_t x, std::int32_t y);

    const CDungeonMap& map_;
};
