#pragma once
// A box with a centre, half extents along three axes, and the axes.

namespace Kavra::Graphics {

struct KaOrientedBox {
    float center[3] = {0, 0, 0};
    float extents[3] = {0, 0, 0};
    float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

} // namespace Kavra::Graphics
