/*
 * Heals at each start and turn start, holding the owner asleep in between. Healing comes before
 * the full-HP test, so the heal that fills HP also wakes the owner.
 */
#include "game/actors/HibernationCondition.h"

#include "game/actors/CActor.h"
#include "game/actors/TableCondition.h"

#include <cmath>

void HibernationCondition::HealTenth()
{
    // A maximum of 37 gives 3.7, so 4 HP.
    const std::int32_t maxHp = owner_->status.GetMaxHp();
    owner_->SetHp(owner_->status.hp + static_cast<std::int32_t>(std::lround(maxHp * 0.1)));
}

bool HibernationCondition::Start(std::int32_t turns)
{
    static const ConditionStartRule rule{5, 1, false, true, true, false, false, {-1, -1, -1}};
    // Starting again while active only heals.
    if (!(slot_->flags & kConditionActive)) {
        StartByRule(rule, *controller_, *slot_, owner_->IsPartyMember(), turns);
        HoldAsleep(true);
    }
    HealTenth();
    return true;
}

bool HibernationCondition::OnTurnStart()
{
    if (owner_->currentAnim != 24)
        owner_->SetAnim(24);
    HealTenth();
    if (owner_->status.hp >= owner_->status.GetMaxHp())
        return true;
    HoldAsleep(false);
    return false;
}
