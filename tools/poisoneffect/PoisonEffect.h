#pragma once
// The screen-effect bank "poison_effect.cat": entry n holds animation n as one sheet of frames
// (cells as the game's screen effect cuts them), a haze that thickens towards the screen's
// edges and leaves its middle clear, so the floor stays visible under it.
//   0: a violet poison haze with bubbles rising from the bottom edge;
//   1: a green miasma whose bands roll along the top and bottom edges.

#include "advpictures/Canvas.h"
#include "kfapack/KfaWriter.h"

#include <cstdint>
#include <vector>

namespace poisoneffect {

using Bytes = std::vector<std::uint8_t>;

/// The frame sheet of the animation. Throws std::out_of_range for an animation the bank lacks.
advpictures::Canvas DrawSheet(std::int32_t animation);
/// The plain bank: entry n is "NN.png", the sheet of animation n.
Bytes BuildPoisonEffectBank(const kfapack::PackOptions& options);

} // namespace poisoneffect
