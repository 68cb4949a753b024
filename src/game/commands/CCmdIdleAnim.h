#pragma once
// Returns an actor to its standing motion at a time, optionally only while it lives.

#include "game/commands/ICommand.h"

class IGameObj;

class CCmdIdleAnim : public ICommand {
public:
    CCmdIdleAnim(IGameObj* object, float start, bool onlyIfAlive = false)
        : object_(object), start_(start), onlyIfAlive_(onlyIfAlive)
    {
    }
    std::int32_t GetType() const override { return 6; }
    /// Done at the start time; at once for a non-actor.
    bool Update(float dt) override;

private:
    IGameObj* object_;
    float start_;
    float elapsed_ = 0;
    bool onlyIfAlive_;
};
