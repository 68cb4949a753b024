/*
 * Counts down the delay, then passes the shake to the camera.
 */
#include "game/commands/CCmdShakeCamera.h"

#include "game/commands/ICameraControl.h"

bool CCmdShakeCamera::Update(float dt)
{
    if (delay_ > 0) {
        delay_ -= dt;
        if (delay_ > 0)
            return false;
    }
    if (camera_) {
        // A shake of 0.6 s with 3 oscillations has a period of 0.2 s; with none the whole duration
        // is the period, which avoids dividing by zero.
        const float period = oscillations_ > 0 ? duration_ / static_cast<float>(oscillations_) : duration_;
        camera_->Shake(amplitude_, duration_, period);
    }
    return true;
}
