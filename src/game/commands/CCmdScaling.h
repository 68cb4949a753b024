#pragma once
// Scales an object linearly between two scales over a window.

#include "game/commands/ICommand.h"
#include "game/objects/FloatPoint.h"

class IGameObj;

class CCmdScaling : public ICommand {
public:
    CCmdScaling(IGameObj* object, FloatPoint from, FloatPoint to, float start, float end)
        : object_(object), from_(from), to_(to), start_(start), end_(end)
    {
    }
    std::int32_t GetType() const override { return 24; }
    /// Done at the end time with the scale at `to`; at once without object.
    bool Update(float dt) override;

private:
    IGameObj* object_;
    FloatPoint from_, to_;
    float start_, end_;
    float elapsed_ = 0;
};
