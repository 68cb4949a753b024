/*
 * Heals by the full maximum or adds 5 to maxHp, never both; without a target nothing changes.
 */
#include "items/kinds/Dokudami.h"

#include "items/kinds/DrugTargetRules.h"

void Dokudami::AdjustEffect(CActor*, CActor* target, ItemEffectParams& params, ItemEffectCondition&)
{
    if (!target)
        return;
    if (WearsAbility(target, DrugTargets::kDevotedTeaDrinker))
        params.hp = target->status.GetMaxHp();
    else
        params.maxHp += 5;
}
