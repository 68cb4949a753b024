/*
 * Holds the size rules and pixel helpers that work on decoded pictures and their channels. The
 * size check and the padding both round with RoundUpToPowerOfTwo, so a picture that passes the
 * check stays within the byte limit after it is padded.
 */
#include "platform/picture/Picture.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform::picture {

std::uint32_t RoundUpToPowerOfTwo(std::uint32_t value)
{
    std::uint32_t result = 1;
    // Stopping at the top bit keeps the shift from reaching 0, which would loop forever.
    while (result < value && result != 0x80000000u)
        result <<= 1;
    return result;
}

bool PictureSizeAllowed(std::uint32_t width, std::uint32_t height)
{
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        return false;
    // 4096 x 4096 takes exactly 64 MiB and passes; 4097 x 4096 rounds up to 8192 x 4096 and is
    // refused.
    return std::size_t(RoundUpToPowerOfTwo(width)) * RoundUpToPowerOfTwo(height) * 4 <= kMaxPictureBytes;
}

std::uint8_t MaskedChannel(std::uint32_t pixel, std::uint32_t mask, std::uint8_t fallback)
{
    if (mask == 0)
        return fallback;
    const int shift = std::countr_zero(mask);
    const std::uint32_t maximum = mask >> shift;
    return std::uint8_t(std::uint64_t((pixel & mask) >> shift) * 255u / maximum);
}

void PadToPowerOfTwo(Picture& picture)
{
    const std::uint32_t width = RoundUpToPowerOfTwo(picture.width);
    const std::uint32_t height = RoundUpToPowerOfTwo(picture.height);
    if (width == picture.width && height == picture.height)
        return;
    std::vector<std::uint8_t> padded(std::size_t(width) * height * 4, 0);
    const std::size_t rowBytes = std::size_t(picture.width) * 4;
    // Rows are copied one by one because their length changes; the picture stays in the top left
    // corner.
    for (std::uint32_t row = 0; row < picture.height; ++row)
        std::memcpy(&padded[row * std::size_t(width) * 4], &picture.rgba[row * rowBytes], rowBytes);
    picture.rgba = std::move(padded);
    picture.width = width;
    picture.height = height;
}

} // namespace platform::picture
