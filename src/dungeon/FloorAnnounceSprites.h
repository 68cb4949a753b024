#pragma once
// Where the floor banner's sprites lie on the interface textures: the frame pieces and plate
// (10 to 13), the digits 0 to 9, the floor names (14 to 44) and the dungeon names (45 to 55).
// Kept free of the game's classes so that the picture tool draws the same rectangles.

#include <cstdint>

struct FloorAnnounceSprite {
    std::int16_t left = 0, top = 0, right = 0, bottom = 0;
    std::int16_t pivotX = 0, pivotY = 0;
    std::int32_t texture = 0;
};

namespace FloorAnnounceSprites {
constexpr std::int32_t kFirstFloorName = 14, kLastFloorName = 44;
constexpr std::int32_t kFirstDungeonName = 45, kLastDungeonName = 55;
constexpr std::int32_t kDigitTexture = 9, kPlateTexture = 10;
/// The name plates are painted this far inside their sprites; a dungeon's plate, drawn from
/// y 685, only in the first rows of its sprite, the ones that stay on the screen.
constexpr std::int32_t kPlateInset = 2, kDungeonPlateRows = 35;

/// The sprite of an id 0..55; false (out untouched) for any other id.
bool Find(std::int32_t id, FloorAnnounceSprite& out);
} // namespace FloorAnnounceSprites
