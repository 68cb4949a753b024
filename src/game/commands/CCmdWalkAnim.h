#pragma once
// Puts an actor into the walk motion of its facing at a time.

#include "game/commands/ICommand.h"

class IGameObj;

class CCmdWalkAnim : public ICommand {
public:
    CCmdWalkAnim(IGameObj* object, float start) : object_(object), start_(start) {}
    std::int32_t GetType() const override { return 3; }
    /// Done at the start time; at once for a non-actor.
    bool Update(float dt) override;

private:
    IGameObj* object_;
    float start_;
    float elapsed_ = 0;
};
