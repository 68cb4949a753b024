#pragma once
// Turns an object's rotation linearly between two angles over a window.

#include "game/commands/ICommand.h"

class IGameObj;

class CCmdRotation : public ICommand {
public:
    CCmdRotation(IGameObj* object, float from, float to, float start, float end)
        : object_(object), from_(from), to_(to), start_(start), end_(end)
    {
    }
    std::int32_t GetType() const override { return 29; }
    /// Done at the end time with the rotation at `to`; at once without object.
    bool Update(float dt) override;

private:
    IGameObj* object_;
    float from_, to_;
    float start_, end_;
    float elapsed_ = 0;
};
