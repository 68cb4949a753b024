#pragma once
// A rectangle of four floats: destinations in pixels, sources in texels.

namespace Kavra::Graphics {

struct KaRectF {
    float left = 0, top = 0, right = 0, bottom = 0;
};

} // namespace Kavra::Graphics
