/*
 * Splits the elixir by target type. Others get HP or maximum HP, restored strength and the removal
 * of bad conditions; the one excepted type gets no number changes and is killed by the drug.
 */
#include "items/kinds/ElixirOfYagokoro.h"

#include "game/attacks/TimedSteps.h"
#include "items/kinds/DrugTargetRules.h"
#include "items/kinds/ItemConsumeSteps.h"

using namespace DrugTargets;

void ElixirOfYagokoro::AdjustEffect(CActor*, CActor* target, ItemEffectParams& params, ItemEffectCondition&)
{
    if (!target || target->status.type == kMedicine)
        return;
    const std::int32_t maxHp = target->status.GetMaxHp();
    if (target->status.hp < maxHp)
        params.hp = maxHp;
    else
        params.maxHp += 10;
    params.strength = RestoredStrength(*target);
}

void ElixirOfYagokoro::ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target,
                                       const ItemEffectParams&, const ItemEffectCondition&, float delay)
{
    if (target.status.type != kMedicine) {
        RemoveBadConditions(commands, target, delay);
        return;
    }
    // An extra boss of that type survives, with only a log line saying that nothing happened.
    if (IsExtraBoss(target)) {
        TimedSteps::Log(commands, &target, "しかし、なにも起きなかった。", delay);
        return;
    }
    AddReaction(commands, target, delay);
    KillByDrug(commands, user, target, "%sは、消毒された！", delay);
}
