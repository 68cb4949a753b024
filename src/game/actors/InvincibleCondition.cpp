/*
 * Zeroes the loss inside the hit request itself; OnHit then returns false, so being struck does
 * not end the condition.
 */
#include "game/actors/InvincibleCondition.h"

#include "game/actors/DamageRequest.h"
#include "game/actors/TableCondition.h"

bool InvincibleCondition::Start(std::int32_t turns)
{
    static const ConditionStartRule rule{15, 15, false, false, false, true, false, {-1, -1, -1}};
    return StartByRule(rule, *controller_, *slot_, owner_->IsPartyMember(), turns);
}

bool InvincibleCondition::OnHit(DamageRequest& request)
{
    request.lost = 0;
    return false;
}
