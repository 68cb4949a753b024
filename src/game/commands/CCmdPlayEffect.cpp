/*
 * Starts the effect, keeps it on the followed object, and hands it to the manager when done.
 */
#include "game/commands/CCmdPlayEffect.h"

#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"

bool CCmdPlayEffect::Update(float dt)
{
    if (!effect_)
        return true;
    elapsed_ += dt;
    if (!started_) {
        if (elapsed_ < start_)
            return false;
        // Hold the last frame: this command retires the effect itself.
        effect_->retireWhenDone = false;
        effect_->SetAnim(0);
        started_ = true;
    }
    // Tested only after the start, so an end time before the start still lets the effect begin.
    if (elapsed_ >= end_ || effect_->IsStopAnim())
        return true;
    if (follow_)
        effect_->SetPosition(follow_->position.x, follow_->position.y);
    return false;
}

void CCmdPlayEffect::Finish()
{
    if (effect_ && manager_)
        manager_->Retire(effect_);
}
