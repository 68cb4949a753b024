#pragma once
// Plays an actor's hurt motion at a time (the sleeping row while it sleeps); a blocking one
// waits until it stops and ends its group.

#include "game/commands/ICommand.h"

class IGameObj;

class CCmdDamageAnim : public ICommand {
public:
    static constexpr std::int32_t kHurtRow = 16;
    static constexpr std::int32_t kSleepRow = 24;

    CCmdDamageAnim(IGameObj* object, bool blocking, float start) : object_(object), blocking_(blocking), start_(start) {}
    std::int32_t GetType() const override { return 5; }
    bool IsBlocking() const override { return blocking_; }
    /// Done at the start time, or when blocking once the motion has stopped; at once for a non-actor.
    bool Update(float dt) override;

private:
    IGameObj* object_;
    bool blocking_;
    bool started_ = false;
    float start_;
    float elapsed_ = 0;
};
