#include "platform/picture/Picture.h"

#include <algorithm>
#include <cstring>

namespace platform::picture {

std::uint32_t RoundUpToPowerOfTwo(std::uint32_t value)
{
    std::uint32_t result = 1;
    while (result < value && result != 0x80000000u)
        result <<= 1;
    return result;
}

void PadToPowerOfTwo(Picture& picture)
{
    const std::uint32_t width = RoundUpToPowerOfTwo(picture.width);
    const std::uint32_t height = RoundUpToPowerOfTwo(picture.height);
    if (width == picture.width && height == picture.height)
        return;
    std::vector<std::uint8_t> padded(std::size_t(width) * height * 4, 0);
    const std::size_t rowBytes = std::size_t(picture.width) * 4;
    for (std::uint32_t row = 0; row < picture.height; ++row)
        std::memcpy(&padded[row * std::size_t(width) * 4], &picture.rgba[row * rowBytes], rowBytes);
    picture.rgba = std::move(padded);
    picture.width = width;
    picture.height = height;
}

} // namespace platform::picture
