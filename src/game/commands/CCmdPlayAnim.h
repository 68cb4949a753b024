#pragma once
// Starts an animation of an object at a time, and may wait until it stops.

#include "game/commands/ICommand.h"

class IGameObj;

class CCmdPlayAnim : public ICommand {
public:
    CCmdPlayAnim(IGameObj* object, std::int32_t animId, bool waitForStop, float start)
        : object_(object), animId_(animId), waitForStop_(waitForStop), start_(start)
    {
    }
    std::int32_t GetType() const override { return 2; }
    bool IsBlocking() const override { return waitForStop_; }
    /// Done at the start time, or with wait-for-stop once the animation has stopped.
    bool Update(float dt) override;

private:
    IGameObj* object_;
    std::int32_t animId_;
    bool waitForStop_;
    bool started_ = false;
    float start_;
    float elapsed_ = 0;
};
