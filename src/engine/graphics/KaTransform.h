#pragma once
// A rotation and a translation: r11..r33 in row order for column vectors, then tx, ty, tz.

namespace Kavra::Graphics {

struct KaTransform {
    float r[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float t[3] = {0, 0, 0};
};

} // namespace Kavra::Graphics
