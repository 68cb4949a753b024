#include "adventure/TweenTrack.h"

#include <cmath>

namespace {

using Curve = float (*)(float u, float p, float a);

// One swing per period: +a near p = 0.211, -a near p = 0.789 (10.392304 = 6 * sqrt 3 scales the peak).
constexpr float kWiggleScale = 10.392304f;

// Indexed by EasingKind.
constexpr Curve kCurves[EasingKindCount] = {
    [](float, float, float a) { return a; },
    [](float u, float, float a) { return a * u; },
    [](float u, float, float a) { return a * u * u; },
    [](float u, float, float a) { return a * u * (2 - u); },
    [](float u, float, float a) { return a * u * u * (3 - 2 * u); },
    [](float, float p, float a) { return a * (p * (2 * p - 3) + 1) * (kWiggleScale * p); },
    [](float, float p, float a) { return a * (p * p - 2 * p + 1) * (16 * p * p); },
    [](float u, float, float a) { return a * u * (u * (2 * u - 3) + 2); },
};

} // namespace

float EasingValue(std::uint8_t kind, float u, float p, float amount)
{
    return kind < EasingKindCount ? kCurves[kind](u, p, amount) : 0.0f;
}

float TweenTrack::ValueAt(float t) const
{
    // A track without length is at its end at once; one without a period stays at phase 0.
    const float length = end - start;
    const float u = length > 0 ? (t - start) / length : 1.0f;
    const float p = span > 0 ? std::fmod((t - start) / span, 1.0f) : 0.0f;
    return EasingValue(easing, u, p, amount);
}

float TweenTrack::FinalValue() const
{
    if (easing == EasingWiggle || easing == EasingBump || easing >= EasingKindCount)
        return 0.0f;
    return amount;
}
