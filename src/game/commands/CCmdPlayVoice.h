#pragma once
// Plays a voice once a delay has run out, and may wait until no voice plays. It answers
// blocking only once played, so it never ends its group.

#include "game/commands/ICommand.h"

class SoundManager;

class CCmdPlayVoice : public ICommand {
public:
    CCmdPlayVoice(SoundManager* sound, std::int32_t voiceId, float delay, bool waitForEnd = false)
        : sound_(sound), voiceId_(voiceId), delay_(delay), waitForEnd_(waitForEnd)
    {
    }
    std::int32_t GetType() const override { return 31; }
    bool IsBlocking() const override { return played_; }
    /// Done once played, or with wait-for-end when no voice plays any more.
    bool Update(float dt) override;

private:
    SoundManager* sound_;
    std::int32_t voiceId_;
    float delay_;
    bool waitForEnd_;
    bool played_ = false;
};
