#pragma once
// Plays an actor's attack motion (facing + offset) at a time; a blocking one waits until it
// stops and ends its group.

#include "game/commands/ICommand.h"

class IGameObj;

class CCmdAttackAnim : public ICommand {
public:
    static constexpr std::int32_t kDefaultOffset = 8;

    CCmdAttackAnim(IGameObj* object, bool blocking, float start, std::int32_t offset = kDefaultOffset)
        : object_(object), blocking_(blocking), start_(start), offset_(offset)
    {
    }
    std::int32_t GetType() const override { return 4; }
    bool IsBlocking() const override { return blocking_; }
    /// Done at the start time, or when blocking once the motion has stopped; at once for a non-actor.
    bool Update(float dt) override;

private:
    IGameObj* object_;
    bool blocking_;
    bool started_ = false;
    float start_;
    float elapsed_ = 0;
    std::int32_t offset_;
};
