/*
 * Scales by width alone, so the one value to work out is the vertical margin, which gives both top
 * and bottom.
 */
#include "app/PresentGeometry.h"

namespace {

// Adds a half and truncates toward zero.
float RoundHalfUp(float value)
{
    return static_cast<float>(static_cast<std::int32_t>(value + 0.5f));
}

} // namespace

PresentRects ComputePresentRects(std::int32_t logicalWidth, std::int32_t logicalHeight, std::int32_t backBufferWidth,
                                 std::int32_t backBufferHeight, bool fullscreen)
{
    const float w = static_cast<float>(logicalWidth);
    const float h = static_cast<float>(logicalHeight);
    const float bw = static_cast<float>(backBufferWidth);
    const float bh = static_cast<float>(backBufferHeight);

    PresentRects rects;
    rects.source = {0, 0, w, h};
    if (!fullscreen) {
        rects.destination = {0, 0, bw, bh};
        return rects;
    }
    const float ratio = h / w;
    const float scaledHeight = ratio * bw;
    // A 1280x720 frame on a 1280x1024 buffer has scaled height 720 and margin 152, so it covers
    // rows 152 to 872; a proportionally wider buffer makes the margin negative.
    const float margin = (bh - scaledHeight) * 0.5f;
    rects.destination = {0, RoundHalfUp(margin), RoundHalfUp(bw), RoundHalfUp(bh - margin)};
    return rects;
}
