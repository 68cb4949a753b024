/*
 * Keeps the owner in its sleeping motion, unable to act and with an empty gauge. Start and
 * OnTurnStart share HoldAsleep, so each turn start wipes whatever gauge has built up.
 */
#include "game/actors/SleepCondition.h"

#include "game/actors/CActor.h"
#include "game/actors/TableCondition.h"

namespace {
constexpr std::int32_t kSleepRow = 24;
}

void SleepCondition::HoldAsleep(bool restartMotion)
{
    if (restartMotion || owner_->currentAnim != kSleepRow)
        owner_->SetAnim(kSleepRow);
    controller_->state |= kCannotAct;
    owner_->gauge = 0;
}

bool SleepCondition::Start(std::int32_t turns)
{
    static const ConditionStartRule rule{5, 5, false, false, false, false, false, {-1, -1, -1}};
    // Sleep on a sleeper changes nothing: neither its count nor its motion starts over.
    if (slot_->flags & kConditionActive)
        return true;
    StartByRule(rule, *controller_, *slot_, owner_->IsPartyMember(), turns);
    HoldAsleep(true);
    return true;
}

bool SleepCondition::OnTurnStart()
{
    HoldAsleep(false);
    // No count is kept here; false lets the sleep go on.
    return false;
}

void SleepCondition::End()
{
    Condition::End();
    owner_->PlayMotion(owner_->GetFacing());
    controller_->state &= ~static_cast<std::uint32_t>(kCannotAct);
}
