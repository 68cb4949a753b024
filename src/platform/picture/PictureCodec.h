#pragma once
// Reading image files (PNG, JPEG, BMP, TGA, DDS) into pictures and writing PNG and JPEG.

#include "platform/picture/Picture.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform::picture {

/// Decodes an image file held in memory (told apart by its first bytes), padded to power-of-two
/// sides; nothing when the bytes are no image this reader knows, are damaged or truncated, or
/// declare sides past the picture limits (see PictureSizeAllowed).
std::optional<Picture> DecodePicture(const std::uint8_t* bytes, std::size_t size);

/// Reads and decodes an image file; nothing when it cannot be read or decoded.
std::optional<Picture> LoadPictureFile(const std::string& path);

enum class ImageFileFormat { Png, Jpeg };

/// Writes the picture (alpha dropped) to a file; false when writing fails.
bool SavePictureFile(const Picture& picture, const std::string& path, ImageFileFormat format);

} // namespace platform::picture
