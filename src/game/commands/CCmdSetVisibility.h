#pragma once
// Shows or hides an object once a delay has run out.

#include "game/commands/ICommand.h"

class IGameObj;

class CCmdSetVisibility : public ICommand {
public:
    CCmdSetVisibility(IGameObj* object, bool visible, float delay) : object_(object), visible_(visible), delay_(delay) {}
    std::int32_t GetType() const override { return 1; }
    /// Done when the delay has run out, the flag set then (when there is an object).
    bool Update(float dt) override;

private:
    IGameObj* object_;
    bool visible_;
    float delay_;
};
