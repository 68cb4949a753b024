#include "platform/picture/JpegReader.h"

#include <turbojpeg.h>

#include <limits>
#include <memory>

namespace platform::picture {
namespace {

struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// A damaged stream stops at its first warning instead of being filled in with grey, and a
// progressive file with absurdly many scans is refused instead of taking minutes.
constexpr int kDecodeFlags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS | TJFLAG_ACCURATEDCT;

} // namespace

bool LooksLikeJpeg(const std::uint8_t* bytes, std::size_t size)
{
    return size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<Picture> ReadJpeg(const std::uint8_t* bytes, std::size_t size)
{
    if (!LooksLikeJpeg(bytes, size) || size > std::numeric_limits<unsigned long>::max())
        return std::nullopt;
    const Handle handle(tjInitDecompress());
    if (!handle)
        return std::nullopt;
    int width = 0, height = 0, subsampling = 0, colourSpace = 0;
    // Reads the markers up to the frame header only: the sides are known, nothing large is held.
    if (tjDecompressHeader3(handle.get(), bytes, static_cast<unsigned long>(size), &width, &height, &subsampling,
                            &colourSpace) != 0 ||
        width <= 0 || height <= 0 || !PictureSizeAllowed(std::uint32_t(width), std::uint32_t(height)))
        return std::nullopt;
    Picture picture{std::uint32_t(width), std::uint32_t(height),
                    std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4)};
    if (tjDecompress2(handle.get(), bytes, static_cast<unsigned long>(size), picture.rgba.data(), width, width * 4,
                      height, TJPF_RGBA, kDecodeFlags) != 0)
        return std::nullopt;
    return picture;
}

} // namespace platform::picture
