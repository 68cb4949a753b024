#pragma once
// The dungeon camera as presentation commands see it: a shake and the follow flag.

#include <cstdint>

class ICameraControl {
public:
    virtual ~ICameraControl() = default;
    /// Starts a shake of that amplitude (pixels) and duration with both wave periods given.
    virtual void Shake(float amplitude, float duration, float period) = 0;
    /// The follow flag: non-zero while the camera follows its target.
    virtual std::int32_t GetFollow() const = 0;
    virtual void SetFollow(std::int32_t follow) = 0;
};
