#pragma once
// Lets an actor's voice set pick and play a voice of a group once a delay has run out, and
// may wait until no voice plays.

#include "game/commands/ICommand.h"

class IGameObj;
class SoundManager;

class CCmdSystemVoice : public ICommand {
public:
    /// `sound` (may be null: nothing plays) answers whether a voice still plays.
    CCmdSystemVoice(IGameObj* actor, std::int32_t group, float delay, bool waitForEnd = false, bool blocking = false,
                    SoundManager* sound = nullptr)
        : actor_(actor), group_(group), delay_(delay), waitForEnd_(waitForEnd), blocking_(blocking), sound_(sound)
    {
    }
    std::int32_t GetType() const override { return 19; }
    bool IsBlocking() const override { return blocking_; }
    /// Done once played, or with wait-for-end when no voice plays any more; at once for a non-actor.
    bool Update(float dt) override;

private:
    IGameObj* actor_;
    std::int32_t group_;
    float delay_;
    bool waitForEnd_;
    bool played_ = false;
    bool blocking_;
    SoundManager* sound_;
};
