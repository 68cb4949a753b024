#pragma once
// Moves an object along a parabola between two pixel positions, rising by a height at the middle.

#include "game/commands/ICommand.h"
#include "game/objects/FloatPoint.h"

class IGameObj;

class CCmdParabolicMove : public ICommand {
public:
    CCmdParabolicMove(IGameObj* object, FloatPoint from, FloatPoint to, float height, float start, float end)
        : object_(object), from_(from), to_(to), height_(height), start_(start), end_(end)
    {
    }
    std::int32_t GetType() const override { return 22; }
    /// Done at the end time with the object at `to`; at once without object.
    bool Update(float dt) override;

private:
    IGameObj* object_;
    FloatPoint from_, to_;
    float height_;
    float start_, end_;
    float elapsed_ = 0;
};
