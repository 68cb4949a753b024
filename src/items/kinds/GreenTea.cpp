/*
 * Rewrites the HP and max HP numbers of the effect according to who drinks.
 */
#include "items/kinds/GreenTea.h"

#include "items/kinds/DrugTargetRules.h"

using namespace DrugTargets;

void GreenTea::AdjustEffect(CActor*, CActor* target, ItemEffectParams& params, ItemEffectCondition&)
{
    if (!target)
        return;
    // Assigned, not added: with Amount() 20 the result is -20 whatever hp held before.
    if (target->status.HasRace(kRaceSpirit) && !IsExtraBoss(*target)) {
        params.hp = -Amount();
        return;
    }
    const std::int32_t maxHp = target->status.GetMaxHp();
    params.hp = WearsAbility(target, kDevotedTeaDrinker) ? maxHp : params.hp + Amount();
    if (target->status.hp == maxHp)
        params.maxHp += MaxHpGain();
}
