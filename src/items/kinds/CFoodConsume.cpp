// Eating, start to end: the changes for the eater decided as hit results now and applied with
// the presentation, the eater's lines, the healing shared through WideRange, Suwako's bite and
// the kind's own effect.
#include "items/kinds/CFoodImpl.h"

#include "engine/thread/Delegator.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/actors/DamageResult.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "items/kinds/ItemConsumeSteps.h"
#include "items/ItemKindTexts.h"

#include <cmath>

namespace {

constexpr std::int32_t kFirstFoodCause = 172;
constexpr std::int32_t kCherryPicking = 166;
enum : std::int32_t { kStatHp = 1 };

struct ConditionLine {
    std::int32_t kind;
    const char* text;
};
constexpr ConditionLine kFoodConditionLines[] = {
    {Buddy, "パートナーと、親密になりやすくなった！"}, {Dear, "パートナーの友好度が、下がらなくなった！"},
    {Drunk, "%sは、泥酔した！"},   {Confusion, "%sは、混乱した！"}, {Slow, "%sは、鈍足になった！"},
};

} // namespace

std::int32_t CFoodImpl::CauseId() const { return kFirstFoodCause + GetKind(); }
std::int32_t CFoodImpl::GetKindEffect() const { return kEatEffect; }

void CFoodImpl::Use(CCommandController* commands, CActor* user, IItemImpl*, float delay)
{
    Consume(commands, user, user, delay);
}

void CFoodImpl::OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float delay)
{
    if (IsEatenWhenThrownAt(target))
        Consume(commands, thrower, target, delay);
}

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
    CActor* subject = target;
    BuildStatResults(user, *target, params, condition, results, subject);
    if (condition.flags & ItemEffectCondition::kTurnedBack)
        Say(*commands, target, "呪詛返しが発動した！", delay);
    for (const DamageResult& result : results)
        commands->AddCommand(new CCmdCallFunction(
            NewRunnableFunctoin(&ApplyResult, static_cast<CActor*>(result.target), result), delay));
    const char* name = target->GetName();
    if (params.maxSatiety > 0)
        Say(*commands, target, FormatLine("%sは、満腹度の最大値が%dあがった！", name, params.maxSatiety), delay);
    if (target->status.category == kActorPlayer)
        Say(*commands, target,
            satietyBefore + params.satiety < maxSatietyBefore ? "すこし、ものたりなかった……。" : "おなかが、いっぱいになった！",
            delay);
    struct Line {
        std::int32_t amount;
        const char* up;
        const char* down;
    };
    const Line lines[] = {{params.maxHp, "%sは、ＨＰの最大値が%dあがった！", "%sは、ＨＰの最大値が%dさがった！"},
                          {params.hp, "%sは、ＨＰが%d回復した！", "%sは、%dのダメージをうけた！"},
                          {params.maxStrength, "%sは、ちからの最大値が%dあがった！", "%sは、ちからの最大値が%dさがった！"},
                          {params.strength, "%sは、ちからが%d回復した！", "%sは、ちからが%dさがった！"}};
    for (const Line& line : lines)
        if (line.amount != 0)
            Say(*commands, target, FormatLine(line.amount > 0 ? line.up : line.down, name, std::abs(line.amount)), delay);
    if (condition.kind >= 0)
        for (const ConditionLine& line : kFoodConditionLines)
            if (line.kind == condition.kind)
                Say(*commands, subject, FormatLine(line.text, subject->GetName()), delay);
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

void CFoodImpl::TryCherryPicking(CCommandController& commands, CActor* eater, float delay)
{
    CActor* picker = FindCherryPicker(eater);
    IItemImpl* amulet = picker ? picker->GetAmulet() : nullptr;
    if (!amulet)
        return;
    const std::int32_t listed = picker->ItemOrbCount(kCherryPicking, amulet);
    const std::int32_t fixed = picker->FixedOrbCount(kCherryPicking, amulet);
    Say(commands, picker, FormatLine("%sを%sに、つまみ食いされた！", GetDisplayName(), picker->GetName()), delay);
    PlayEffectOn(commands, *picker, kEatEffect, 2.0f, delay);
    const std::int32_t maxHp = picker->status.GetMaxHp();
    const auto healing = static_cast<std::int32_t>(std::round(maxHp * CherryPickRate(listed, fixed)));
    const std::int32_t gain = std::min(picker->status.hp + healing, maxHp) - picker->status.hp;
    std::vector<DamageResult> results;
    AddStatHit(results, eater, *picker, this, CauseId(), kStatHp, gain);
    for (const DamageResult& result : results) {
        commands.AddCommand(new CCmdCallFunction(NewRunnableFunctoin(&ApplyResult, picker, result), delay));
        Say(commands, picker, FormatLine("%sは、ＨＰが%d回復した！", picker->GetName(), result.gained), delay);
    }
}
