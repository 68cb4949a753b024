/*
 * Keeps the owner from acting with a state bit and an empty gauge, which Hold sets together. Start
 * and every turn start call Hold, so both are renewed while the condition lasts. End lifts the
 * pause and the bit but leaves the gauge as it is.
 */
#include "game/actors/FreezeCondition.h"

#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/TableCondition.h"

#include <algorithm>

void FreezeCondition::Hold()
{
    controller_->state |= kCannotAct;
    owner_->gauge = 0;
}

bool FreezeCondition::Start(std::int32_t turns)
{
    static const ConditionStartRule rule{30, 30, false, false, false, true, false, {-1, -1, -1}};
    const bool fresh = !(slot_->flags & kConditionActive);
    StartByRule(rule, *controller_, *slot_, owner_->IsPartyMember(), turns);
    if (fresh) {
        owner_->PlayMotion(owner_->GetFacing());
        owner_->paused = true;
        // The inner max keeps the upper bound from dropping below 0, which std::clamp does not
        // allow.
        owner_->animTime = std::clamp(owner_->animTime, 0.0f, std::max(owner_->animLength, 0.0f));
    }
    Hold();
    return true;
}

bool FreezeCondition::OnTurnStart()
{
    owner_->PlayMotion(owner_->GetFacing());
    owner_->paused = true;
    Hold();
    return false;
}

bool FreezeCondition::OnHit(DamageRequest& request)
{
    if (request.lost < 1)
        return false;
    if (request.source && request.source != owner_ && request.source->status.category == kActorPlayer) {
        controller_->state &= ~static_cast<std::uint32_t>(kCannotAct);
        // Hold emptied the gauge, so clearing the bit is not enough; the owner's speed is added
        // back too.
        owner_->gauge = static_cast<std::int16_t>(owner_->gauge + owner_->GetSpeed());
    }
    return true;
}

void FreezeCondition::End()
{
    Condition::End();
    owner_->paused = false;
    controller_->state &= ~static_cast<std::uint32_t>(kCannotAct);
}
