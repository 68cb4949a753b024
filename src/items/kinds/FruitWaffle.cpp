/*
 * Rolls one of four outcomes and carries it out in two stages. AdjustEffect rolls, sets HP or a
 * condition and remembers the outcome and the gear in members; ApplyKindEffect reads these later,
 * so it has to run after AdjustEffect for the same meal.
 */
#include "items/kinds/FruitWaffle.h"

#include "engine/thread/Delegator.h"
#include "game/attacks/TimedSteps.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "items/ItemKindTexts.h"
#include "items/LookedUpCall.h"
#include "items/kinds/CRankedItemImpl.h"
#include "items/kinds/ItemConsumeSteps.h"

namespace {

constexpr std::int32_t kFruitWaffleWholeMeal = 999;

bool BelowLimit(IItemImpl* item)
{
    // An empty hand is no special case: dynamic_cast turns null into null, which counts as not
    // improvable. With a limit of 10, a correction of 9 passes and 10 does not.
    auto* ranked = dynamic_cast<CRankedItemImpl*>(item);
    return ranked && ranked->GetCorrection() < ranked->GetCorrectionLimit();
}

void RaiseCorrection(CRankedItemImpl* item) { item->SetCorrection(item->GetCorrection() + 1); }

} // namespace

void FruitWaffle::AdjustEffect(CActor*, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition)
{
    // Clears the gear of an earlier roll, which ApplyKindEffect would otherwise strengthen again.
    weapon_ = shield_ = nullptr;
    outcome_ = Roll(target, 1, 4);
    switch (outcome_) {
    case 1: condition.kind = FullStomach; break;
    case 2: condition.kind = Fortune; break;
    case 3:
        // Weapon and shield are judged separately, so one may qualify alone.
        if (target && BelowLimit(target->GetWeapon()))
            weapon_ = target->GetWeapon();
        if (target && BelowLimit(target->GetShield()))
            shield_ = target->GetShield();
        break;
    default:
        params.hp = kFruitWaffleWholeMeal;
        condition.kind = MightyGuard;
        break;
    }
}

void FruitWaffle::ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target,
                                  const ItemEffectParams& params, const ItemEffectCondition& condition, float delay)
{
    CFoodImpl::ApplyKindEffect(commands, user, target, params, condition, delay);
    if (outcome_ == 4)
        PlayEatEffect(commands, target, delay);
    if (outcome_ != 3)
        return;
    // Outcome 3 was rolled, but nothing worn can still rise.
    if (!weapon_ && !shield_) {
        TimedSteps::Log(commands, &target, "しかし、なにも起こらなかった。", delay);
        return;
    }
    TimedSteps::Log(commands, &target, FormatLine("%sの装備している、武器と防具が強くなった！", target.GetName()), delay);
    // A null entry fails the cast and is skipped, so a single qualifying piece works too.
    for (IItemImpl* item : {weapon_, shield_})
        if (auto* ranked = dynamic_cast<CRankedItemImpl*>(item))
            commands.AddCommand(new CCmdCallFunction(NewLookedUpCall(&RaiseCorrection, ranked), delay));
}

