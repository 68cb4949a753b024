#pragma once
// A rectangle of the render target, in pixels from its top-left corner.

#include <cstdint>

namespace Kavra::Graphics {

struct KaViewport {
    std::uint32_t x = 0, y = 0, width = 0, height = 0;
};

} // namespace Kavra::Graphics
