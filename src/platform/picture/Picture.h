#pragma once
// A decoded picture in memory: 8-bit RGBA rows, top row first.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::picture {

/// The largest side any picture file may declare.
inline constexpr std::uint32_t kMaxPictureSide = 16384;
/// The most RGBA bytes a decoded picture may take once padded to power-of-two sides.
inline constexpr std::size_t kMaxPictureBytes = std::size_t(64) << 20;

struct Picture {
    std::uint32_t width = 0;  ///< texels per row (after any padding)
    std::uint32_t height = 0; ///< rows (after any padding)
    std::vector<std::uint8_t> rgba; ///< width * height * 4 bytes: R, G, B, A

    bool Empty() const { return width == 0 || height == 0; }
};

/// True when a file may declare these sides: both 1..kMaxPictureSide and the padded picture
/// within kMaxPictureBytes. Every reader asks before it allocates anything of that size.
bool PictureSizeAllowed(std::uint32_t width, std::uint32_t height);

/// The bits of pixel under mask scaled to 0..255; fallback when the mask is empty.
std::uint8_t MaskedChannel(std::uint32_t pixel, std::uint32_t mask, std::uint8_t fallback);

/// The smallest power of two that is at least value (1 for 0).
std::uint32_t RoundUpToPowerOfTwo(std::uint32_t value);

/// Grows the picture to power-of-two sides; the new texels are transparent black.
void PadToPowerOfTwo(Picture& picture);

} // namespace platform::picture
