#pragma once
// The banner that announces a new floor: eight sprite parts (three frame pieces, a small
// plate, the two digits of the floor number, the floor's name plate and the dungeon's name
// plate) fly in, hold and fade out over about five and a half seconds. Not shown in the home
// dungeon.

#include <array>
#include <cstdint>
#include <vector>

namespace Kavra {
class CTexCache;
}
namespace Kavra::Graphics {
class IKavraSpriteDraw;
}

class CFloorAnnounce {
public:
    /// Channels of the parts' keys.
    enum Channel : std::uint8_t { X = 0, Y, ScaleX, ScaleY, Rotation, Alpha, kChannels };
    /// One key in the layout of the presentation commands' keys: it adds its amount to its
    /// channel along a curve (0 at once, 1 linear, 2 ease-in t², 3 ease-out t(2 - t)) over its
    /// window; a key whose window is empty adds it at once.
    struct Key {
        Channel channel = X;
        std::uint8_t curve = 0;
        float amount = 0;
        float start = 0;
        float end = 0;
        float elapsed = 0;
        /// What the key adds at its elapsed time.
        float Value() const;
    };

    enum State : std::int32_t { Hidden = 0, Playing = 1, JustFinished = 2 };
    static constexpr std::size_t kParts = 8;
    static constexpr std::int32_t kHomeDungeon = 11;

    /// A hidden banner for the run's dungeon, drawing with the drawer (which outlives it).
    CFloorAnnounce(Kavra::Graphics::IKavraSpriteDraw& drawer, std::int32_t dungeonId);

    /// The interface texture set holding the pieces, digits and plates (null: none).
    void SetTextures(Kavra::CTexCache* textures) { textures_ = textures; }
    /// Starts the banner from the beginning for a floor (index from 0, and its floor id);
    /// nothing in the home dungeon.
    void Show(std::int32_t floorIndex, std::int32_t floorId);
    /// Hides the banner at once (the floor is left).
    void Hide() { state_ = Hidden; }
    /// A finished banner hides; a playing one advances its keys and finishes when none runs.
    void Update(float seconds);
    /// Draws the parts (the tens digit only when not 0); a part whose texture is busy or
    /// missing, or whose sprite id lies outside its kind's range, is skipped.
    void Draw();

    State GetState() const { return state_; }
    /// The sprite id of part i (0..7).
    std::int32_t SpriteId(std::size_t part) const { return spriteIds_[part]; }

private:
    struct Part {
        std::vector<Key> keys;
        std::array<float, kChannels> Sums() const;
    };

    bool IsDrawable(std::size_t part) const;

    Kavra::Graphics::IKavraSpriteDraw& drawer_;
    Kavra::CTexCache* textures_ = nullptr;
    std::array<Part, kParts> parts_;
    std::array<std::int32_t, kParts> spriteIds_{};
    std::int32_t dungeonId_;
    State state_ = Hidden;
};
