#include "game/commands/CCmdPlaySE.h"

#include "app/SoundManager.h"

bool CCmdPlaySE::Update(float dt)
{
    delay_ -= dt;
    if (delay_ > 0)
        return false;
    // The sound manager restarts an effect that is still listed under its old handle.
    if (sound_)
        sound_->PlaySE(seId_);
    return true;
}
