#pragma once
// The dungeon banks "dungeon00.cat" .. "dungeon11.cat": entry z of a bank is the texture set
// of zone z. Texture 0 holds the water autotile, textures 1 and 3 wall autotiles with four
// floor variants each, texture 2 a fixed layout's tileset of 8 x 4 tiles. Each dungeon has its
// own hue and each zone its own shade, so a floor shows where it is.

#include "advpictures/Canvas.h"
#include "kfapack/KfaWriter.h"

#include <cstdint>
#include <vector>

namespace dungeonpictures {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::int32_t kDungeonBanks = 12;
inline constexpr std::int32_t kZonesPerBank = 3;
inline constexpr std::int32_t kZoneTextures = 4;

/// Texture `texture` (0..3) of zone `zone` of dungeon `dungeon`; throws std::invalid_argument
/// outside the ranges above.
advpictures::Canvas DrawZoneTexture(std::int32_t dungeon, std::int32_t zone, std::int32_t texture);
/// The bank of a dungeon: one nested entry per zone.
Bytes BuildZoneBank(std::int32_t dungeon, const kfapack::PackOptions& options);

} // namespace dungeonpictures
