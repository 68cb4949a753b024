// Eating, start to end: the changes for the eater decided as hit results now and applied with
// the presentation, the eater's lines, the healing shared through WideRange, Suwako's bite and
// the kind's own effect.
#include "items/kinds/CFoodImpl.h"

#include "engine/thread/Delegator.h"
#include "game/attacks/TimedSteps.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/actors/DamageResult.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "game/turns/HitSteps.h"
#include "items/kinds/ItemConsumeSteps.h"
#include "items/ItemKindTexts.h"

#include <cmath>

namespace {

// Cause ids run on from this one in the order of eFoodType, so reordering the kinds shifts them:
// kCake, kind 6, reports 178.
constexpr std::int32_t kFirstFoodCause = 172;
constexpr std::int32_t kFoodConsumeCherryPicking = 166;

constexpr float kEatEffectDrop = 30.0f;

} // namespace

std::int32_t CFoodImpl::CauseId() const { return kFirstFoodCause + GetKind(); }
std::int32_t CFoodImpl::GetKindEffect() const { return kEatEffect; }

// The user is both giver and eater here; the item passed as target plays no part.
void CFoodImpl::Use(CCommandController* commands, CActor* user, IItemImpl*, float delay)
{
    Consume(commands, user, user, delay);
}

// Asks the same question as CheckThrowHit, so a food that was kept from striking is the one eaten
// here, with the thrower as user and the actor reached as eater.
void CFoodImpl::OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float delay)
{
    if (IsEatenWhenThrownAt(target))
        Consume(commands, thrower, target, delay);
}

// PrepareEffect settles the numbers, BuildItemStatResults turns them into hit results, and the
// steps and lines are then added with the same delay. The healing and both satiety values are
// copied before the results are built, so later steps work from the state before the meal.
void CFoodImpl::Consume(CCommandController* commands, CActor* user, CActor* target, float delay)
{
    if (!commands || !target)
        return;
    ItemEffectParams params;
    ItemEffectCondition condition;
    PrepareEffect(user, target, params, condition);
    const std::int32_t healing = params.hp;
    const std::int32_t satietyBefore = target->status.satiety;
    const std::int32_t maxSatietyBefore = target->status.maxSatiety;
    std::vector<DamageResult> results;
    CActor* subject =
        HitSteps::BuildItemStatResults(this, user, *target, params, results, &condition, HitKind(), CauseId());
    // Read only after the results are built, because the builder receives the condition by pointer
    // and can still change its flags.
    if (condition.flags & ItemEffectCondition::kTurnedBack)
        TimedSteps::Log(*commands, target, "呪詛返しが発動した！", delay);
    for (const DamageResult& result : results)
        HitSteps::AddApplyStep(*commands, *static_cast<CActor*>(result.target), result, delay);
    const char* name = target->GetName();
    if (params.maxSatiety > 0)
        TimedSteps::Log(*commands, target, FormatLine("%sは、満腹度の最大値が%dあがった！", name, params.maxSatiety), delay);
    // Compares with the maximum from before the meal, even if this food raises it. At 60 of 100, a
    // food worth 25 gives 85 and the unsatisfied line; at 80 it gives 105 and the full one.
    if (target->status.category == kActorPlayer)
        TimedSteps::Log(*commands, target,
            satietyBefore + params.satiety < maxSatietyBefore ? "すこし、ものたりなかった……。" : "おなかが、いっぱいになった！",
            delay);
    SayStatChanges(*commands, *target, params, delay);
    // The condition's line and the kind's effect go to the subject the builder returned, which
    // need not be the target; shared healing and cherry picking stay with the target.
    if (const char* text = ConditionLine(condition.kind))
        TimedSteps::Log(*commands, subject, FormatLine(text, subject->GetName()), delay);
    if (healing > 0)
        SpreadHealing(*commands, target, healing, delay);
    TryCherryPicking(*commands, target, delay);
    ApplyKindEffect(*commands, user, *subject, params, condition, delay);
}

void CFoodImpl::ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target,
                                const ItemEffectParams& params, const ItemEffectCondition& condition, float delay)
{
    CDrugImpl::ApplyKindEffect(commands, user, target, params, condition, delay);
}

void CFoodImpl::PlayEatEffect(CCommandController& commands, CActor& actor, float delay)
{
    PlayEffectOn(commands, actor, kEatEffect, 2.0f, delay, kEatEffectDrop);
}

// Does nothing without a picker wearing an amulet. The heal is a rounded share of the picker's own
// maximum HP, not of the food's healing: with two listed orbs, no fixed ones and 80 maximum HP,
// 0.75 * 80 gives 60.
void CFoodImpl::TryCherryPicking(CCommandController& commands, CActor* eater, float delay)
{
    CActor* picker = FindCherryPicker(eater);
    IItemImpl* amulet = picker ? picker->GetAmulet() : nullptr;
    if (!amulet)
        return;
    const std::int32_t listed = picker->ItemOrbCount(kFoodConsumeCherryPicking, amulet);
    const std::int32_t fixed = picker->FixedOrbCount(kFoodConsumeCherryPicking, amulet);
    TimedSteps::Log(commands, picker, FormatLine("%sを%sに、つまみ食いされた！", GetDisplayName(), picker->GetName()), delay);
    PlayEatEffect(commands, *picker, delay);
    const std::int32_t maxHp = picker->status.GetMaxHp();
    HealByItem(commands, eater, *picker, static_cast<std::int32_t>(std::round(maxHp * CherryPickRate(listed, fixed))),
               delay);
}
