#pragma once
// Reads JPEG files (baseline and progressive, grey, YCbCr) through libjpeg-turbo, converted to
// 8-bit RGBA.

#include "platform/picture/Picture.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform::picture {

/// True when the bytes start with a JPEG start-of-image marker.
bool LooksLikeJpeg(const std::uint8_t* bytes, std::size_t size);

/// Decodes the picture; nothing when the file is damaged or truncated (a warning of the
/// decoder counts as damage), has an unreasonable number of progressive scans, or declares
/// sides past the picture limits (refused before the decoder allocates for the pixels).
std::optional<Picture> ReadJpeg(const std::uint8_t* bytes, std::size_t size);

} // namespace platform::picture
