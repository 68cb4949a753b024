#pragma once
// The creation parameters of an engine window.

#include <cstdint>
#include <string>

namespace Kavra::Window {

struct KaWindowParams {
    static constexpr std::int32_t kDefaultPosition = INT32_MIN; // the system chooses

    // Style bits that change how the window is made.
    static constexpr std::uint32_t kStylePopup = 0x80000000;       // no frame at all
    static constexpr std::uint32_t kStyleVisible = 0x10000000;
    static constexpr std::uint32_t kStyleBorder = 0x00800000;
    static constexpr std::uint32_t kStyleSizingFrame = 0x00040000; // the frame resizes the window

    std::string className = "Kavra_App";
    std::string caption = "Kavra";                // Shift-JIS
    std::uint32_t style = 0x008A0000;             // border, system menu, minimise box
    std::int32_t x = kDefaultPosition;
    std::int32_t y = kDefaultPosition;
    std::int32_t outerWidth = 0;                  // set after creation
    std::int32_t outerHeight = 0;
    std::int32_t clientWidth = 640;
    std::int32_t clientHeight = 480;
    std::uint16_t icon = 0;                       // resource number; no resources here
};

} // namespace Kavra::Window
