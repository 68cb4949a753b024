#pragma once
// Starts a camera shake once a delay has run out.

#include "game/commands/ICommand.h"

class ICameraControl;

class CCmdShakeCamera : public ICommand {
public:
    CCmdShakeCamera(ICameraControl* camera, float amplitude, float duration, std::int32_t oscillations, float delay,
                    bool blocking = false)
        : camera_(camera), amplitude_(amplitude), duration_(duration), oscillations_(oscillations), delay_(delay),
          blocking_(blocking)
    {
    }
    std::int32_t GetType() const override { return 21; }
    bool IsBlocking() const override { return blocking_; }
    /// Done when the delay has run out, the shake started then.
    bool Update(float dt) override;

private:
    ICameraControl* camera_;
    float amplitude_;
    float duration_;
    std::int32_t oscillations_;
    float delay_;
    bool blocking_;
};
