#pragma once
// Our reader of Windows BMP files: palettes of 1, 4 and 8 bits, 16, 24 and 32 bits plain or
// described by bit masks, bottom-up or top-down rows; every header from the 12-byte core one
// to the 124-byte fifth version. Run-length compressed files are refused.

#include "platform/picture/Picture.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform::picture {

/// True when the bytes start with the BMP magic "BM".
bool LooksLikeBmp(const std::uint8_t* bytes, std::size_t size);

/// Decodes the picture; nothing when a header is damaged, the format is not one read here,
/// the sides pass the picture limits or the pixel rows are not all in the file (checked
/// before the picture is allocated).
std::optional<Picture> ReadBmp(const std::uint8_t* bytes, std::size_t size);

} // namespace platform::picture
