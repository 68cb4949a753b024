/*
 * Loads pictures of several formats through one entry point and saves them as PNG or JPEG.
 * LoadPictureFile reads a whole file into memory and hands it to DecodePicture, which picks a
 * reader from a table and pads the result to power-of-two sides. SavePictureFile goes the other
 * way, with the encoder passing its output to an open file through a callback.
 */
#include "platform/picture/PictureCodec.h"

#include "platform/picture/BmpReader.h"
#include "platform/picture/DdsReader.h"
#include "platform/picture/JpegReader.h"
#include "platform/picture/PngReader.h"
#include "platform/picture/TgaReader.h"

#include <stb_image_write.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace platform::picture {
namespace {

constexpr int kJpegQuality = 90;

// Pairs a test on the raw bytes with the decoder to run when the test succeeds.
struct Format {
    bool (*looksLike)(const std::uint8_t*, std::size_t);
    std::optional<Picture> (*read)(const std::uint8_t*, std::size_t);
};

// Tried in order; TGA has no magic and comes last, after every format that has one.
constexpr Format kFormats[] = {
    {LooksLikePng, ReadPngPadded}, {LooksLikeJpeg, ReadJpeg}, {LooksLikeDds, ReadDds},
    {LooksLikeBmp, ReadBmp}, {LooksLikeTga, ReadTga},
};

void AppendToFile(void* context, void* data, int size)
{
    auto* out = static_cast<std::FILE*>(context);
    std::fwrite(data, 1, std::size_t(size), out);
}

} // namespace

std::optional<Picture> DecodePicture(const std::uint8_t* bytes, std::size_t size)
{
    if (!bytes || size == 0)
        return std::nullopt;
    std::optional<Picture> picture;
    for (const Format& format : kFormats) {
        if (format.looksLike(bytes, size)) {
            picture = format.read(bytes, size);
            // The first match is final: if its reader fails, no later format is tried and the
            // result is empty.
            break;
        }
    }
    if (picture)
        PadToPowerOfTwo(*picture);
    return picture;
}

std::optional<Picture> LoadPictureFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // The extra parentheses stop this from being parsed as a function declaration. An empty file
    // gives size 0, which DecodePicture refuses.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodePicture(bytes.data(), bytes.size());
}

bool SavePictureFile(const Picture& picture, const std::string& path, ImageFileFormat format)
{
    // Makes sure the copy below cannot read past the pixel data.
    if (picture.Empty() || picture.rgba.size() < std::size_t(picture.width) * picture.height * 4)
        return false;
    std::vector<std::uint8_t> rgb(std::size_t(picture.width) * picture.height * 3);
    // Alpha is dropped rather than blended, so transparent texels are saved with their stored
    // colour.
    for (std::size_t i = 0; i < std::size_t(picture.width) * picture.height; ++i)
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + c] = picture.rgba[i * 4 + c];

    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    const int width = int(picture.width), height = int(picture.height);
    const int written =
        format == ImageFileFormat::Png
            ? stbi_write_png_to_func(AppendToFile, out, width, height, 3, rgb.data(), width * 3)
            : stbi_write_jpg_to_func(AppendToFile, out, width, height, 3, rgb.data(), kJpegQuality);
    // Closing comes before the result is judged, so the file is closed even when encoding failed.
    // It also flushes buffered data, so its own failure counts as a failed save.
    const bool closed = std::fclose(out) == 0;
    return written != 0 && closed;
}

} // namespace platform::picture
