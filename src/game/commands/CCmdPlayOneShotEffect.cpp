/*
 * Sets animation 0 at the start time and then lets go of the effect.
 */
#include "game/commands/CCmdPlayOneShotEffect.h"

#include "game/objects/IGameObj.h"

bool CCmdPlayOneShotEffect::Update(float dt)
{
    if (!effect_)
        return true;
    elapsed_ += dt;
    if (elapsed_ < start_)
        return false;
    effect_->SetAnim(0);
    return true;
}
