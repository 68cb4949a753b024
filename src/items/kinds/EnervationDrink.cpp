/*
 * Takes one level through the parameters; a null target or extra boss changes nothing.
 */
#include "items/kinds/EnervationDrink.h"

#include "items/kinds/DrugTargetRules.h"

void EnervationDrink::AdjustEffect(CActor*, CActor* target, ItemEffectParams& params, ItemEffectCondition&)
{
    if (target && !DrugTargets::IsExtraBoss(*target))
        params.level -= 1;
}
