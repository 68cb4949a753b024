#pragma once
// Puts an object at a pixel position at a time, relative to a reference object when given.

#include "game/commands/ICommand.h"

class IGameObj;

class CCmdSetLocation : public ICommand {
public:
    CCmdSetLocation(IGameObj* object, IGameObj* reference, float x, float y, float start)
        : object_(object), reference_(reference), x_(x), y_(y), start_(start)
    {
    }
    std::int32_t GetType() const override { return 12; }
    /// Done at the start time; at once without object.
    bool Update(float dt) override;

private:
    IGameObj* object_;
    IGameObj* reference_;
    float x_, y_;
    float start_;
    float elapsed_ = 0;
};
