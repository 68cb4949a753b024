#pragma once
// Small image files built in memory for texture tests.

#include <cstdint>
#include <cstring>
#include <vector>

namespace Kavra::Graphics::Testing {

/// An uncompressed 32-bit DDS file of the given ARGB texels, rows top first.
inline std::vector<std::uint8_t> MakeDdsFile(std::uint32_t width, std::uint32_t height,
                                             const std::vector<std::uint32_t>& argb)
{
    std::vector<std::uint8_t> bytes(128, 0);
    auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = std::uint8_t(value >> (8 * i));
    };
    std::memcpy(bytes.data(), "DDS ", 4);
    put(4, 124);
    put(12, height);
    put(16, width);
    put(76, 32);
    put(80, 0x41); // RGB with alpha
    put(88, 32);
    put(92, 0x00FF0000);
    put(96, 0x0000FF00);
    put(100, 0x000000FF);
    put(104, 0xFF000000);
    for (std::uint32_t texel : argb)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(std::uint8_t(texel >> (8 * i)));
    return bytes;
}

} // namespace Kavra::Graphics::Testing
