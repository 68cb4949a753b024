/*
 * Starts by the table rule and drains the owner through the action-end hook, queueing a death when
 * the HP run out.
 */
#include "game/actors/DebilityCondition.h"

#include "game/actors/CActor.h"
#include "game/actors/TableCondition.h"

namespace {
constexpr std::int32_t kExhaustionDeath = 12;
}

bool DebilityCondition::Start(std::int32_t turns)
{
    static const ConditionStartRule rule{20, 20, false, false, false, false, false, {Starvation, -1, -1}};
    return StartByRule(rule, *controller_, *slot_, owner_->IsPartyMember(), turns);
}

bool DebilityCondition::OnActionEnd()
{
    if (owner_->run && owner_->run->floorType == kStrongholdFloor)
        return false;
    owner_->SetHp(owner_->status.hp - 1);
    if (owner_->status.category == kActorPlayer)
        owner_->SetSatiety(owner_->status.satiety - 1);
    // The HP are read back after SetHp, so the test sees the value really stored. The death is
    // only queued here; DeadInfo::ConfirmDeath can still refuse it.
    if (owner_->status.hp == 0)
        QueueDeath(kExhaustionDeath);
    return false;
}
