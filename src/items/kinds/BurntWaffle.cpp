/*
 * Makes the waffle's bad luck a single roll with three outcomes. AdjustEffect draws the outcome
 * and writes it into the effect parameters, and ApplyKindEffect later picks its message by looking
 * at which parameter is not zero, so nothing else has to remember the roll.
 */
#include "items/kinds/BurntWaffle.h"

#include "engine/thread/Delegator.h"
#include "game/attacks/TimedSteps.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "items/ItemKindTexts.h"
#include "items/kinds/ItemConsumeSteps.h"

void BurntWaffle::AdjustEffect(CActor*, CActor* target, ItemEffectParams& params, ItemEffectCondition&)
{
    switch (Roll(target, 1, 3)) {
    case 1: params.strength -= 3; break;
    case 2: params.level -= 3; break;
    // Assigns rather than subtracts, so the loss leaves exactly 1 HP: at 40 HP the change is 1 -
    // 40 = -39. At 1 HP it is 0.
    default: params.hp = target ? 1 - target->status.hp : 0; break;
    }
}

void BurntWaffle::ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target,
                                  const ItemEffectParams& params, const ItemEffectCondition& condition, float delay)
{
    // The common food effect goes first, so its steps are queued ahead of the message.
    CFoodImpl::ApplyKindEffect(commands, user, target, params, condition, delay);
    if (params.strength != 0)
        TimedSteps::Log(commands, &target, "体に、ちからがはいらない……。", delay);
    else if (params.level != 0)
        TimedSteps::Log(commands, &target, "もう、ダメかもしれない……。", delay);
    else if (params.hp != 0)
        TimedSteps::Log(commands, &target, "走馬灯が見えてきた……。", delay);
}

