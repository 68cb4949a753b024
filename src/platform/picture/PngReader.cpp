/*
 * Decodes a PNG held in memory to 8-bit RGBA with libpng's simplified API. Both public readers run
 * ReadPngRows, which tests the signature, parses the header, refuses disallowed sides and only
 * then allocates and decodes. They differ in one flag, which decides whether the sides are rounded
 * up first.
 */
#include "platform/picture/PngReader.h"

#include <png.h>

#include <cstring>

namespace platform::picture {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Frees libpng's state however the read ends.
struct ImageGuard {
    png_image& image;
    ~ImageGuard() { png_image_free(&image); }
};

} // namespace

bool LooksLikePng(const std::uint8_t* bytes, std::size_t size)
{
    return size >= sizeof kSignature && std::memcmp(bytes, kSignature, sizeof kSignature) == 0;
}

namespace {

std::optional<Picture> ReadPngRows(const std::uint8_t* bytes, std::size_t size, bool padded)
{
    if (!LooksLikePng(bytes, size))
        return std::nullopt;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Declared before the first libpng call, so each return below releases whatever libpng has
    // allocated.
    ImageGuard guard{image};
    // Reads the chunks before the pixels only: the sides are known, nothing large is held yet.
    if (!png_image_begin_read_from_memory(&image, bytes, size) || !PictureSizeAllowed(image.width, image.height))
        return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    const std::uint32_t width = padded ? RoundUpToPowerOfTwo(image.width) : image.width;
    const std::uint32_t height = padded ? RoundUpToPowerOfTwo(image.height) : image.height;
    // The vector starts zeroed, which leaves the texels that no row covers transparent black.
    Picture picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    // The stride follows the padded width: 100 pixels padded to 128 give 512 bytes a row, of which
    // libpng fills the first 400.
    const auto rowStride = static_cast<png_int_32>(width * 4); // in bytes: one byte a component
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), rowStride, nullptr))
        return std::nullopt;
    return picture;
}

} // namespace

std::optional<Picture> ReadPng(const std::uint8_t* bytes, std::size_t size)
{
    return ReadPngRows(bytes, size, false);
}

std::optional<Picture> ReadPngPadded(const std::uint8_t* bytes, std::size_t size)
{
    return ReadPngRows(bytes, size, true);
}

} // namespace platform::picture
