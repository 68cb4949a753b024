#pragma once
// The waiting picture's parts on the interface texture (texture 0 of the common bank's entry 0),
// shown while a floor loads: where each is drawn on the screen and cut from the texture. The
// texture is shared with the button icons, the story windows and the alarm overlay, so the
// parts lie in a corner of their own (right of x 768, above y 320); the tool that draws the
// texture paints them at these rectangles.

#include "engine/graphics/KaRectF.h"

#include <cstdint>

/// A part: destination, source, and the timer that turns it.
struct WaitingPart {
    Kavra::Graphics::KaRectF destination;
    Kavra::Graphics::KaRectF source;
    std::int32_t timer; ///< -1 still; 0 the 1-s timer (a turn a second); 1 the 4-s timer
};

/// Background (stretched over the screen), large icon, label, and the small icon twice.
inline constexpr WaitingPart kWaitingParts[] = {
    {{0, 0, 1280, 720}, {769, 1, 928, 91}, -1},
    {{1068, 582, 1196, 709}, {768, 128, 896, 254}, 0},
    {{1004, 628, 1260, 664}, {768, 272, 1024, 308}, -1},
    {{1004, 636, 1024, 656}, {944, 16, 964, 36}, 1},
    {{1240, 636, 1260, 656}, {944, 16, 964, 36}, 1},
};
inline constexpr std::int32_t kWaitingBackground = 0, kWaitingLargeIcon = 1, kWaitingLabel = 2, kWaitingSmallIcon = 3;
