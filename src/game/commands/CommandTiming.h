#pragma once
// The clock every timed command shares: t over a window, the easing curves and the byte
// writes that truncate.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace CommandTiming {

/// (elapsed - start) / (end - start), 1 for an empty window.
inline float Progress(float elapsed, float start, float end)
{
    return end > start ? (elapsed - start) / (end - start) : 1.0f;
}

inline float Smoothstep(float t) { return t * t * (3.0f - 2.0f * t); }

/// A colour or alpha float 0-1 written as a byte, truncated toward zero.
inline std::uint8_t TruncatedByte(float value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

} // namespace CommandTiming
