#pragma once
// Our reader of DDS files: DXT1, DXT3 and DXT5 blocks and plain mask-described formats.

#include "platform/picture/Picture.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform::picture {

/// True when the bytes start with the DDS magic.
bool LooksLikeDds(const std::uint8_t* bytes, std::size_t size);

/// Decodes the top mip level to RGBA; nothing when the header or the sizes do not hold up.
std::optional<Picture> ReadDds(const std::uint8_t* bytes, std::size_t size);

} // namespace platform::picture
