#pragma once
// The landform bank ("landform.cat"): one texture per entry 0 to 28, each a sheet of animation
// frames laid out row by row from the top left (128 x 128, the bamboo's 128 x 256), sized as
// the game's sprite rows expect. Every kind has its own colour, shape and short label; the
// frames of an animation differ by a turning marker and a pulse, so motion is visible.
// Entries 19 and 23 are not used by any kind and hold a small blank picture.

#include "advpictures/Canvas.h"
#include "kfapack/KfaWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace landformsheet {

inline constexpr int kTextureCount = 29;

/// What one texture of the bank holds.
struct TextureLayout {
    int width = 128, height = 128;
    int frameWidth = 128, frameHeight = 128;
    int frames = 1;
    std::string label;  ///< short ASCII name drawn on every frame
    float hue = 0;      ///< the kind's colour
    int shape = 0;      ///< 0 pool, 1 flame, 2 pillar, 3 box, 4 paper, 5 swirl, 6 mound, 7 blank
};

/// The layout of texture 0 to 28.
const TextureLayout& Layout(int texture);
/// The picture of one texture.
advpictures::Canvas DrawTexture(int texture);
/// The bank: textures 0 to 28 as PNG files.
std::vector<std::uint8_t> BuildLandformBank(const kfapack::PackOptions& options);

} // namespace landformsheet
