#pragma once
// The picture files of the actor sheets. Sheets are flat colours on a clear ground, so both
// formats store them small: DDS as DXT1 blocks (one bit of alpha) when every pixel is either
// clear or opaque, else as 32-bit pixels; TGA run-length encoded, 32-bit.

#include <cstdint>
#include <vector>

namespace actorsheet {

using Bytes = std::vector<std::uint8_t>;

enum class Format { Dds, Tga };

/// One picture (RGBA pixels, top row first) as a file of the format. DXT1 keeps blocks of at
/// most two colours (and clear pixels) exact; a block of more takes the pair that fits it best.
Bytes EncodePicture(const Bytes& rgba, std::int32_t width, std::int32_t height, Format format);

} // namespace actorsheet
