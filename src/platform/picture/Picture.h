#pragma once
// A decoded picture in memory: 8-bit RGBA rows, top row first.

#include <cstdint>
#include <vector>

namespace platform::picture {

struct Picture {
    std::uint32_t width = 0;  ///< texels per row (after any padding)
    std::uint32_t height = 0; ///< rows (after any padding)
    std::vector<std::uint8_t> rgba; ///< width * height * 4 bytes: R, G, B, A

    bool Empty() const { return width == 0 || height == 0; }
};

/// The smallest power of two that is at least value (1 for 0).
std::uint32_t RoundUpToPowerOfTwo(std::uint32_t value);

/// Grows the picture to power-of-two sides; the new texels are transparent black.
void PadToPowerOfTwo(Picture& picture);

} // namespace platform::picture
