#pragma once
// The small map of the cells the player has seen, 10 pixels a cell on the 1280 x 720 screen,
// with markers for the objects the leader may know about. It is placed from the box of the
// seen cells and the "MinimapPosition" setting; while the map-view button is held a dark
// backdrop covers the screen under it.

#include <cstdint>

namespace Kavra::Graphics {
class IKavraSpriteDraw;
class IKavraTexture;
}

class CCell;
class CDungeonMap;
class IGameObj;

class Minimap {
public:
    static constexpr std::int32_t kTile = 10;
    static constexpr std::int32_t kCorridorTiles = 15;
    static constexpr float kBackdropAlpha = 0.85f;
    // Marker tiles.
    static constexpr std::int32_t kPlayerMarker = 30, kFriendMarker = 31, kNonPlayerMarker = 32,
                                  kEnemyMarker = 33, kItemMarker = 34, kTrapMarker = 35, kStairMarker = 36,
                                  kLandformMarker = 37;
    // Run floor-flag bits the filters read.
    static constexpr std::uint32_t kFlagEnemiesShown = 0x10;
    static constexpr std::uint32_t kFlagEnemiesHidden = 0x40;

    /// A minimap over the map (which outlives it) with its provisional origin.
    explicit Minimap(const CDungeonMap& map);

    /// Centres the box of the seen cells for the "MinimapPosition" setting.
    void UpdateLayout();
    /// Draws the backdrop (map view), the seen cells and the markers that pass the filters;
    /// nothing of the atlas when the texture is null.
    void Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, Kavra::Graphics::IKavraTexture* texture) const;

    /// The atlas tile of a cell by its orthogonal Wall, HardWall and Water neighbours (0..14).
    static std::int32_t WallPattern(const CCell& cell);
    /// The marker tile of a listed object (30..37), -1 for a kind without one.
    std::int32_t MarkerTile(const IGameObj& object) const;
    /// Whether the object's marker is drawn.
    bool IsMarkerShown(const IGameObj& object) const;

    std::int32_t OriginX() const { return originX_; }
    std::int32_t OriginY() const { return originY_; }

    std::uint8_t Visible = 1;
    std::uint8_t MapView = 0;
    std::uint8_t ShowAll = 0;

private:
    bool IsActorShown(const IGameObj& actor) const;
    bool IsItemShown(const IGameObj& item) const;
    bool LeaderFindsTreasure() const;

    const CDungeonMap& map_;
    std::int32_t width_;
    std::int32_t height_;
    std::int32_t originX_;
    std::int32_t originY_;
};
