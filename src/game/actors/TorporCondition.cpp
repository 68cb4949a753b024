/*
 * Starts or restarts a sleep without using the requested turn count: every start heals, but only a
 * fresh one holds the owner asleep and sets the display flag that End clears.
 */
#include "game/actors/TorporCondition.h"

#include "game/actors/CActor.h"
#include "game/actors/TableCondition.h"

bool TorporCondition::Start(std::int32_t)
{
    static const ConditionStartRule rule{1, 1, true, true, true, false, false, {Scapegoat, -1, -1}};
    // Read before StartByRule, which may set the active flag.
    const bool fresh = !(slot_->flags & kConditionActive);
    StartByRule(rule, *controller_, *slot_, owner_->IsPartyMember(), -1);
    if (fresh) {
        HoldAsleep(true);
        owner_->status.displayFlags |= kDisplayInGap;
    }
    HealTenth();
    return true;
}

void TorporCondition::End()
{
    SleepCondition::End();
    owner_->status.displayFlags &= ~static_cast<std::uint32_t>(kDisplayInGap);
}
