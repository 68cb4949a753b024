/*
 * Starts the sleep by the table rule and then holds the owner asleep.
 */
#include "game/actors/DozingExCondition.h"

#include "game/actors/CActor.h"
#include "game/actors/TableCondition.h"

bool DozingExCondition::Start(std::int32_t turns)
{
    static const ConditionStartRule rule{1, 1, true, true, false, false, false, {-1, -1, -1}};
    // A start while already active reports success and leaves the running sleep untouched.
    if (slot_->flags & kConditionActive)
        return true;
    StartByRule(rule, *controller_, *slot_, owner_->IsPartyMember(), turns);
    HoldAsleep(true);
    return true;
}
