/*
 * Starts by the table rule and refreshes the strength at the end.
 */
#include "game/actors/FlaccidCondition.h"

#include "game/actors/CActor.h"
#include "game/actors/TableCondition.h"

bool FlaccidCondition::Start(std::int32_t turns)
{
    static const ConditionStartRule rule{10, 10, false, false, false, false, false, {-1, -1, -1}};
    return StartByRule(rule, *controller_, *slot_, owner_->IsPartyMember(), turns);
}

void FlaccidCondition::End()
{
    // Must come first: while the condition is active GetStrength reads 1, and that 1 would be
    // stored.
    Condition::End();
    owner_->SetStrength(owner_->GetStrength());
}
