/*
 * Asks SDL for the displays and translates their modes into the engine's numbering.
 * ListDisplayAdapters starts video, walks displays and modes, and copies what it finds into plain
 * structs, so the result outlives the video shutdown at the end.
 */
#include "platform/gl/DisplayModes.h"

#include <SDL.h>

namespace platform::gl {
namespace {

// The table is tried first, then the depth decides: a 32-bit RGBA8888 becomes kFormatX8R8G8B8, a
// 12-bit RGB444 kFormatUnknown.
std::uint32_t FormatFromSdl(Uint32 format)
{
    static constexpr struct { Uint32 sdl; std::uint32_t ours; } kTable[] = {
        {SDL_PIXELFORMAT_ARGB8888, kFormatA8R8G8B8}, {SDL_PIXELFORMAT_RGB888, kFormatX8R8G8B8},
        {SDL_PIXELFORMAT_RGB565, kFormatR5G6B5},     {SDL_PIXELFORMAT_RGB555, kFormatX1R5G5B5},
        {SDL_PIXELFORMAT_ARGB1555, kFormatA1R5G5B5}, {SDL_PIXELFORMAT_ARGB2101010, kFormatA2R10G10B10},
    };
    for (const auto& entry : kTable)
        if (entry.sdl == format)
            return entry.ours;
    // Other 32-bit layouts are shown as the usual desktop format.
    return SDL_BITSPERPIXEL(format) >= 24 ? kFormatX8R8G8B8 : kFormatUnknown;
}

DisplayMode ModeFromSdl(const SDL_DisplayMode& mode)
{
    return {std::uint32_t(mode.w), std::uint32_t(mode.h), std::uint32_t(mode.refresh_rate), FormatFromSdl(mode.format)};
}

} // namespace

std::vector<DisplayAdapterInfo> ListDisplayAdapters()
{
    std::vector<DisplayAdapterInfo> adapters;
    // Asked before the device exists, so start video for the question.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return adapters;
    const int displays = SDL_GetNumVideoDisplays();
    // SDL reports failure as a negative count, which leaves the list empty.
    for (int display = 0; display < displays; ++display) {
        DisplayAdapterInfo adapter;
        const char* name = SDL_GetDisplayName(display);
        adapter.description = name ? name : "";
        SDL_DisplayMode mode;
        // On failure adapter.current keeps its zeros and the display is still listed.
        if (SDL_GetDesktopDisplayMode(display, &mode) == 0)
            adapter.current = ModeFromSdl(mode);
        const int count = SDL_GetNumDisplayModes(display);
        // A mode that cannot be read is skipped, so positions in modes may differ from SDL's
        // indices.
        for (int index = 0; index < count; ++index)
            if (SDL_GetDisplayMode(display, index, &mode) == 0)
                adapter.modes.push_back(ModeFromSdl(mode));
        adapters.push_back(std::move(adapter));
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return adapters;
}

} // namespace platform::gl
