#pragma once
// Reads PNG files through libpng's simplified reader: every colour type, bit depth and
// interlacing, converted to 8-bit RGBA.

#include "platform/picture/Picture.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform::picture {

/// True when the bytes start with the PNG signature.
bool LooksLikePng(const std::uint8_t* bytes, std::size_t size);

/// Decodes the picture; nothing when the file is damaged, truncated or declares sides past
/// the picture limits (refused before the pixels are allocated).
std::optional<Picture> ReadPng(const std::uint8_t* bytes, std::size_t size);

/// The same, already padded to power-of-two sides (the new texels transparent black): the
/// rows are decoded straight into their padded places, with no second picture to fill and copy.
std::optional<Picture> ReadPngPadded(const std::uint8_t* bytes, std::size_t size);

} // namespace platform::picture
