#pragma once
// The record that creates and resets the graphics device.

#include <cstdint>

namespace Kavra::Graphics {

struct KaGraphicsSettings {
    std::uint8_t fullscreen = 0;
    std::uint32_t unused0 = 0;          ///< read by nothing
    std::uint8_t reserved0 = 0;         ///< read by nothing
    std::uint32_t backBufferWidth = 640;
    std::uint32_t backBufferHeight = 480;
    std::uint32_t reserved1 = 0;        ///< read by nothing
    std::uint32_t logicalWidth = 640;   ///< the game's drawing space
    std::uint32_t logicalHeight = 480;
    std::uint8_t reserved2 = 1;         ///< read by nothing
    std::uint32_t reserved3 = 1;        ///< read by nothing
    std::uint32_t vertexShaderVersion = 0; ///< 0xFFFE0200 is 2.0; 0 none required
    std::uint32_t pixelShaderVersion = 0;  ///< 0xFFFF0200 is 2.0; 0 none required
};

} // namespace Kavra::Graphics
