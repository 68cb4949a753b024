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

std::optional<Picture> ReadPng(const std::uint8_t* bytes, std::size_t size)
{
    if (!LooksLikePng(bytes, size))
        return std::nullopt;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ImageGuard guard{image};
    // Reads the chunks before the pixels only: the sides are known, nothing large is held yet.
    if (!png_image_begin_read_from_memory(&image, bytes, size) || !PictureSizeAllowed(image.width, image.height))
        return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    Picture picture{image.width, image.height, std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr))
        return std::nullopt;
    return picture;
}

} // namespace platform::picture
