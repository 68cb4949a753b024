/*
 * Has the actor play the voice once after the delay, then may poll the sound manager.
 */
#include "game/commands/CCmdSystemVoice.h"

#include "app/SoundManager.h"
#include "game/commands/ICommandActor.h"

bool CCmdSystemVoice::Update(float dt)
{
    ICommandActor* actor = AsCommandActor(actor_);
    if (!actor)
        return true;
    if (!played_) {
        delay_ -= dt;
        if (delay_ > 0)
            return false;
        actor->PlaySystemVoice(group_);
        played_ = true;
    }
    // Without a sound manager there is nothing to ask, so the wait ends at once.
    return !waitForEnd_ || !sound_ || !sound_->IsVoicePlaying(-1);
}
