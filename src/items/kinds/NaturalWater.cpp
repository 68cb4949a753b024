/*
 * Adjusts the level of two actor types and words the result for the player and for one of those
 * types. AdjustEffect changes numbers only; the death of a low rank is queued in ApplyKindEffect.
 */
#include "items/kinds/NaturalWater.h"

#include "game/attacks/TimedSteps.h"
#include "items/ItemKindTexts.h"
#include "items/kinds/DrugTargetRules.h"
#include "items/kinds/ItemConsumeSteps.h"

using namespace DrugTargets;

void NaturalWater::AdjustEffect(CActor*, CActor* target, ItemEffectParams& params, ItemEffectCondition&)
{
    if (!target || !IsOpen(*target))
        return;
    // Ranks 0 and 1 get no level loss here, because ApplyKindEffect kills them instead. The two
    // rank tests have to stay complementary.
    if (target->status.type == kChen && target->status.rank > 1)
        params.level -= 1;
    else if (target->status.type == kNitori)
        params.level += 1;
}

void NaturalWater::ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target,
                                   const ItemEffectParams&, const ItemEffectCondition&, float delay)
{
    // The player gets the line and nothing more; the type checks below are for others.
    if (target.status.category == kActorPlayer) {
        TimedSteps::Log(commands, &target, "すこし、のどがうるおった。", delay);
        return;
    }
    if (target.status.type != kChen || !IsOpen(target))
        return;
    if (target.status.rank < 2)
        KillByDrug(commands, user, target, "%sは、式がはがれた！", delay);
    else
        TimedSteps::Log(commands, &target, FormatLine("%sは、ちからが弱まった！", target.GetName()), delay);
}
