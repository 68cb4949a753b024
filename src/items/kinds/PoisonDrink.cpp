/*
 * Turns poison into a level for poison kinds, a loss for other targets and nothing for an extra
 * boss.
 */
#include "items/kinds/PoisonDrink.h"

#include "items/kinds/DrugTargetRules.h"

using namespace DrugTargets;

void PoisonDrink::AdjustEffect(CActor*, CActor* target, ItemEffectParams& params, ItemEffectCondition&)
{
    if (!target || IsExtraBoss(*target))
        return;
    if (IsPoisonKind(*target)) {
        params.level += 1;
        return;
    }
    params.hp -= 5;
    params.strength -= 1;
}
