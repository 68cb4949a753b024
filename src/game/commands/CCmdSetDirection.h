#pragma once
// Turns an actor to a facing at a time.

#include "game/commands/ICommand.h"

class IGameObj;

class CCmdSetDirection : public ICommand {
public:
    CCmdSetDirection(IGameObj* object, std::int32_t direction, float start)
        : object_(object), direction_(direction), start_(start)
    {
    }
    std::int32_t GetType() const override { return 11; }
    /// Done at the start time; at once for a non-actor.
    bool Update(float dt) override;

private:
    IGameObj* object_;
    std::int32_t direction_;
    float start_;
    float elapsed_ = 0;
};
