/*
 * Rolls one of five bad outcomes in AdjustEffect and words it in ApplyKindEffect. The roll itself
 * is not stored: the second method reads the outcome back from the effect numbers, so the two must
 * be changed together.
 */
#include "items/kinds/MockWaffle.h"

#include "engine/thread/Delegator.h"
#include "game/attacks/TimedSteps.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "items/ItemKindTexts.h"
#include "items/kinds/ItemConsumeSteps.h"

void MockWaffle::AdjustEffect(CActor*, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition)
{
    switch (Roll(target, 1, 5)) {
    case 1: params.strength -= 1; break;
    case 2: params.level -= 1; break;
    // Only the kind is set; the other fields of the condition keep what the caller gave.
    case 3: condition.kind = Slow; break;
    case 4: condition.kind = Confusion; break;
    default: condition.kind = Trip; break;
    }
}

void MockWaffle::ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target,
                                 const ItemEffectParams& params, const ItemEffectCondition& condition, float delay)
{
    CFoodImpl::ApplyKindEffect(commands, user, target, params, condition, delay);
    // Tested in the order strength, level, condition, and only the first match is told. A roll of
    // 2, for example, leaves strength at 0 and level at -1, which gives the second line.
    if (params.strength != 0)
        TimedSteps::Log(commands, &target, "ちからがでない……。", delay);
    else if (params.level != 0)
        TimedSteps::Log(commands, &target, "食べてはいけないもの……だったようだ。", delay);
    else if (condition.kind == Slow)
        TimedSteps::Log(commands, &target, "体が重くて、歩くのも面倒だ……。", delay);
    else if (condition.kind == Confusion)
        TimedSteps::Log(commands, &target, FormatLine("%sは、すこし錯乱している！", target.GetName()), delay);
    else if (condition.kind == Trip)
        TimedSteps::Log(commands, &target, "おかしなものが、見えはじめた……。", delay);
}

