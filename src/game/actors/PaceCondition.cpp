/*
 * One template serves both paces: Start names the opposite kind in its rule, UpdateIcon keeps
 * setting the owner's motion rate while the condition holds, and End returns that rate to 1.
 */
#include "game/actors/PaceCondition.h"

#include "game/actors/CActor.h"
#include "game/actors/TableCondition.h"

namespace {
constexpr std::int32_t kLeaderStandRows = 33;
constexpr std::int32_t kBossFloor = 1;
}

template <std::int32_t Kind> bool PaceCondition<Kind>::Start(std::int32_t turns)
{
    // Others count no limit of their own: the slot ends at the next floor change.
    ConditionStartRule rule{10, -1, false, true, false, true, false, {Kind == Quick ? Slow : Quick, -1, -1}};
    if (Kind == Quick && owner_->run && owner_->run->floorType == kBossFloor)
        rule.partyLimit = 5;
    // Read before StartByRule works on the slot, so renewing a Quick that already holds grants no
    // further action.
    const bool fresh = !(slot_->flags & kConditionActive);
    StartByRule(rule, *controller_, *slot_, owner_->IsPartyMember(), turns);
    // With a unit of 100, a gauge of 150 becomes 250, two whole actions; 80 or 230 stays as it is.
    if (fresh && Kind == Quick) {
        slot_->extra = 0;
        // Whole actions are counted in integers: a gauge of 100-199 holds exactly one.
        if (owner_->gaugeUnit > 0 && owner_->gauge / owner_->gaugeUnit == 1)
            owner_->gauge = static_cast<std::int16_t>(owner_->gauge + 100);
    }
    return true;
}

template <std::int32_t Kind> void PaceCondition<Kind>::UpdateIcon(float seconds)
{
    Condition::UpdateIcon(seconds);
    const std::int32_t facing = owner_->GetFacing();
    const bool walking = owner_->currentAnim == facing || owner_->currentAnim == facing + kLeaderStandRows;
    // Set anew at each update, so the rate falls back to 1 once another motion plays.
    owner_->playRate = walking ? (Kind == Quick ? 1.5f : 0.5f) : 1.0f;
}

template <std::int32_t Kind> void PaceCondition<Kind>::End()
{
    Condition::End();
    owner_->playRate = 1.0f;
}

template class PaceCondition<Quick>;
template class PaceCondition<Slow>;
