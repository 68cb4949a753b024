/*
 * Gives a drug two effects: ordinary targets get strength back through params, while poison kinds
 * are weakened or killed instead.
 */
#include "items/kinds/Antidote.h"

#include "game/attacks/TimedSteps.h"
#include "items/ItemKindTexts.h"
#include "items/kinds/DrugTargetRules.h"
#include "items/kinds/ItemConsumeSteps.h"

using namespace DrugTargets;

void Antidote::AdjustEffect(CActor*, CActor* target, ItemEffectParams& params, ItemEffectCondition&)
{
    if (!target)
        return;
    // Poison kinds return here even when nothing is adjusted, so this method sets no strength for
    // them.
    if (IsPoisonKind(*target)) {
        if (IsOpen(*target) && target->status.rank > 1)
            params.level -= 1;
        return;
    }
    params.strength = RestoredStrength(*target);
}

void Antidote::ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target, const ItemEffectParams&,
                               const ItemEffectCondition&, float delay)
{
    if (!IsPoisonKind(target) || !IsOpen(target))
        return;
    // Rank 1 dies; rank 2 and above gets only the log line here.
    if (target.status.rank < 2)
        KillByDrug(commands, user, target, "%sは、消毒された！", delay);
    else
        TimedSteps::Log(commands, &target, FormatLine("%sは、毒気が抜けた！", target.GetName()), delay);
}
