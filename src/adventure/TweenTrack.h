#pragma once
// One animation track of a story picture: an easing curve that moves one value (a channel) by
// an amount between a start and an end time, or periodically.

#include <cstdint>

/// The values a track moves, indices into a track list's deltas.
enum TweenChannel : std::uint8_t {
    TweenX = 0,
    TweenY = 1,
    TweenAngle = 2,
    TweenScaleX = 3,
    TweenScaleY = 4,
    TweenAlpha = 5,
    TweenScrollX = 6,
    TweenScrollY = 7,
    TweenChannelCount = 8,
};

enum EasingKind : std::uint8_t {
    EasingConstant = 0,
    EasingLinear = 1,
    EasingEaseIn = 2,
    EasingEaseOut = 3,
    EasingSmooth = 4,
    EasingWiggle = 5,
    EasingBump = 6,
    EasingInverseSmooth = 7,
    EasingKindCount = 8,
};

/// The end of a track that runs until it is stopped (the largest float).
inline constexpr float kEndless = 3.4028235e38f;

struct TweenTrack {
    static constexpr std::uint16_t kLoops = 1 << 0;

    std::uint8_t channel = 0;
    std::uint8_t easing = 0;   ///< EasingKind; any other value contributes 0
    std::uint16_t flags = 0;
    float amount = 0;          ///< the change at the end (the peak for Wiggle and Bump)
    float span = 0;            ///< end - start, or the period of a looping, Wiggle or Bump track
    float start = 0;
    float end = 0;
    float elapsed = 0;         ///< seconds since the list was (re)started

    bool Loops() const { return flags & kLoops; }
    /// The track's value at time t (seconds since the list started).
    float ValueAt(float t) const;
    /// What a finished track leaves: its amount, or 0 for Wiggle, Bump and unknown kinds.
    float FinalValue() const;
};

/// The easing curve's value at progress u (0..1 over start..end) and phase p (0..1 within a
/// period) for the amount; 0 for an unknown kind.
float EasingValue(std::uint8_t kind, float u, float p, float amount);
