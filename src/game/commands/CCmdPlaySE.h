#pragma once
// Plays a sound effect once a delay has run out; a playing instance of it restarts.

#include "game/commands/ICommand.h"

class SoundManager;

class CCmdPlaySE : public ICommand {
public:
    /// Without sound (null) the command only waits its delay.
    CCmdPlaySE(SoundManager* sound, std::int32_t seId, float delay) : sound_(sound), seId_(seId), delay_(delay) {}
    std::int32_t GetType() const override { return 8; }
    /// Done when the delay has run out.
    bool Update(float dt) override;
    /// The sound effect it plays.
    std::int32_t GetSeId() const { return seId_; }
    /// The delay still to run (the whole delay before it starts).
    float GetDelay() const { return delay_; }

private:
    SoundManager* sound_;
    std::int32_t seId_;
    float delay_;
};
