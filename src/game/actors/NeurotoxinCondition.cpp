/*
 * Halves the owner's maximum HP rate while the condition runs and puts it back to 1 when it ends.
 */
#include "game/actors/NeurotoxinCondition.h"

#include "game/actors/CActor.h"
#include "game/actors/TableCondition.h"

namespace {
constexpr float kPoisonedRate = 0.5f;
}

bool NeurotoxinCondition::Start(std::int32_t turns)
{
    static const ConditionStartRule rule{30, 30, false, false, false, false, false, {-1, -1, -1}};
    if (slot_->flags & kConditionActive)
        return true;
    StartByRule(rule, *controller_, *slot_, owner_->IsPartyMember(), turns);
    owner_->SetMaxHpRate(kPoisonedRate);
    return true;
}

bool NeurotoxinCondition::OnTurnStart()
{
    // Restores the halved rate at turn start if something else changed it meanwhile.
    if (owner_->status.maxHpRate != kPoisonedRate)
        owner_->SetMaxHpRate(kPoisonedRate);
    return false;
}

void NeurotoxinCondition::End()
{
    Condition::End();
    // Sets the plain rate of 1, not whatever rate held before Start.
    owner_->SetMaxHpRate(1.0f);
}
