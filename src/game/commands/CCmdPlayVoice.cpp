/*
 * Plays the voice once; played_ keeps a waiting command from replaying it on each later update.
 */
#include "game/commands/CCmdPlayVoice.h"

#include "app/SoundManager.h"

bool CCmdPlayVoice::Update(float dt)
{
    if (!played_) {
        delay_ -= dt;
        if (delay_ > 0)
            return false;
        if (sound_)
            sound_->PlayVoice(voiceId_);
        played_ = true;
    }
    return !waitForEnd_ || !sound_ || !sound_->IsVoicePlaying(-1);
}
