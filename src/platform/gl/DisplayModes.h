#pragma once
// The displays and their modes as the video system reports them.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::gl {

/// Pixel formats of display modes, numbered as the engine's mode lists number them.
enum DisplayFormat : std::uint32_t {
    kFormatUnknown = 0, kFormatA8R8G8B8 = 21, kFormatX8R8G8B8 = 22, kFormatR5G6B5 = 23,
    kFormatX1R5G5B5 = 24, kFormatA1R5G5B5 = 25, kFormatA2R10G10B10 = 35
};

struct DisplayMode {
    std::uint32_t width = 0, height = 0, refreshRate = 0;
    std::uint32_t format = kFormatUnknown;
};

struct DisplayAdapterInfo {
    std::string description;
    std::vector<DisplayMode> modes;
    DisplayMode current;
};

/// Every display with its modes; empty when the video system cannot start.
std::vector<DisplayAdapterInfo> ListDisplayAdapters();

} // namespace platform::gl
