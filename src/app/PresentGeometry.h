#pragma once
// Where the logical frame lands on the back buffer when it is presented.

#include <cstdint>

struct PresentRect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

struct PresentRects {
    PresentRect source;      ///< the whole logical frame
    PresentRect destination; ///< on the back buffer
};

/// The logical frame of logicalWidth x logicalHeight presented on a back buffer: in full
/// screen scaled to the full back-buffer width and centred vertically (bars above and below
/// on screens taller than the frame); in a window the whole back buffer, since the window
/// itself keeps the aspect ratio.
PresentRects ComputePresentRects(std::int32_t logicalWidth, std::int32_t logicalHeight, std::int32_t backBufferWidth,
                                 std::int32_t backBufferHeight, bool fullscreen);
