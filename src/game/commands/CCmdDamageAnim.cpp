#include "game/commands/CCmdDamageAnim.h"

#include "game/commands/ICommandActor.h"

bool CCmdDamageAnim::Update(float dt)
{
    ICommandActor* actor = AsCommandActor(object_);
    if (!actor)
        return true;
    if (started_)
        return object_->IsStopAnim();
    elapsed_ += dt;
    if (elapsed_ < start_)
        return false;
    // Sleep is read now, not when the command was queued. Only the hurt row depends on facing:
    // facing 3 gives 19.
    object_->SetAnim(actor->IsAsleep() ? kSleepRow : kHurtRow + actor->GetFacing());
    started_ = true;
    return !blocking_;
}
