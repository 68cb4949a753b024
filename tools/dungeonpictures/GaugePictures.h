#pragma once
// The boss Tenshi's decoration, drawn into the zone texture set of her arena: texture 4 holds
// the keystone slots' animation cells (170 x 170, six to a row: 12 idle, 7 charging, 2
// charged, 2 released), texture 5 the picture around her (the keystone she stands on, an
// aurora halo, a pillar of light, a tassel) and the small rock each slot floats on.

#include "advpictures/Canvas.h"

#include <cstdint>

namespace dungeonpictures {

/// The dungeon and zone whose texture set carries the decoration.
inline constexpr std::int32_t kGaugeDungeon = 6;
inline constexpr std::int32_t kGaugeZone = 1;
inline constexpr std::int32_t kGaugeCellTexture = 4;
inline constexpr std::int32_t kGaugePictureTexture = 5;

advpictures::Canvas DrawGaugeCells();
advpictures::Canvas DrawGaugePicture();

} // namespace dungeonpictures
