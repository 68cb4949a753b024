#pragma once
// Our reader of Truevision TGA files: colour-mapped, true-colour (15, 16, 24, 32 bits) and
// grey (8 bits, or 16 with alpha), plain or run-length encoded, in any of the four row and
// column orders. 32-bit pixels carry alpha; 16-bit ones when the header declares an alpha bit.

#include "platform/picture/Picture.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform::picture {

/// True when the 18-byte header names a kind of picture this reader takes (TGA has no magic).
bool LooksLikeTga(const std::uint8_t* bytes, std::size_t size);

/// Decodes the picture; nothing when the header is damaged, the sides pass the picture limits,
/// or the file holds fewer bytes than the pixels need (checked before the picture is
/// allocated, and again as each run is read).
std::optional<Picture> ReadTga(const std::uint8_t* bytes, std::size_t size);

} // namespace platform::picture
