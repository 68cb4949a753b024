#pragma once
// A value moving in a straight line from a start to a target over a duration; the
// post-effect passes animate their amount and sigma with it.

namespace Kavra::Media {

struct LinearAnimation {
    float start = 0, target = 0, elapsed = 0, duration = 0; // duration 0: not running

    void Begin(float from, float to, float seconds)
    {
        start = from;
        target = to;
        elapsed = 0;
        duration = seconds;
    }
    bool IsRunning() const { return duration > elapsed; }
    /// Advances by dt and writes the new value; false (value untouched) when not running.
    /// Past the duration the value lands exactly on the target and the animation stops.
    bool Step(float dt, float& value)
    {
        if (duration <= 0)
            return false;
        elapsed += dt;
        if (elapsed > duration) {
            value = target;
            duration = 0;
        } else {
            value = start + (target - start) * elapsed / duration;
        }
        return true;
    }
    /// Ends at the target; false when it was not running.
    bool Finish(float& value)
    {
        const bool running = duration > 0;
        if (running)
            value = target;
        duration = 0;
        return running;
    }
};

} // namespace Kavra::Media
