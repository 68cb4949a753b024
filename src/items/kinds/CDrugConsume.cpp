// A drink from the drug family, start to end: the changes for the target, decided now as hit
// results, then told and applied in step with the presentation; healing shared through
// WideRange, and the kind's own effect.
#include "items/LookedUpCall.h"
#include "items/kinds/CDrugImpl.h"

#include "engine/thread/Delegator.h"
#include "game/attacks/TimedSteps.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "items/ItemKindTexts.h"
#include "items/kinds/ItemConsumeSteps.h"

#include <cstdlib>

namespace {

constexpr std::int32_t kDrugHitKind = 5;
constexpr std::int32_t kFixedDamage = 2;
constexpr std::int32_t kFirstDrugCause = 186;
constexpr std::int32_t kSplashEffect = 76;
constexpr std::int32_t kSplashSound = 43;

} // namespace

// Follows the order of eDrugType, so reordering the kinds changes their causes: kSake is 19 and
// gives 186 + 19 = 205.
std::int32_t CDrugImpl::CauseId() const { return kFirstDrugCause + GetKind(); }
std::int32_t CDrugImpl::HitKind() const { return kDrugHitKind; }

void CDrugImpl::Use(CCommandController* commands, CActor* user, IItemImpl*, float delay)
{
    // User and target are the same actor, which is how Consume knows to leave out the splash.
    Consume(commands, user, user, delay);
}

void CDrugImpl::OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float delay)
{
    Consume(commands, thrower, target, delay);
}

// Works out the results immediately, while the target's status still shows the values from before
// the drink, then appends the visible and applied steps at the delay. Pictures and stat changes
// come before the messages, and the kind's own effect comes last. Without a controller or a target
// nothing happens.
void CDrugImpl::Consume(CCommandController* commands, CActor* user, CActor* target, float delay)
{
    if (!commands || !target)
        return;
    ItemEffectParams params;
    ItemEffectCondition condition;
    if (target != user && GetKind() != kDetonatingPowder)
        PlaySplashEffect(*commands, *target, delay);
    PrepareEffect(user, target, params, condition);
    // Saved before BuildItemStatResults receives params and can clamp them. Allies are therefore
    // offered the full amount, even if the drinker had little room for it.
    const std::int32_t healing = params.hp;
    const bool player = target->status.category == kActorPlayer;
    const std::int32_t satietyBefore = target->status.satiety;
    const std::int32_t satietyRequested = params.satiety;
    std::vector<DamageResult> results;
    // The returned actor can differ from target when the effect is turned back. The picture, the
    // condition line and the kind's effect go to it, while the satiety and stat lines stay with
    // target.
    CActor* subject =
        HitSteps::BuildItemStatResults(this, user, *target, params, results, &condition, HitKind(), CauseId());
    if (condition.flags & ItemEffectCondition::kTurnedBack)
        TimedSteps::Log(*commands, target, "呪詛返しが発動した！", delay);
    PlayEffectOn(*commands, *subject, GetKindEffect(), GetKind() == kSake ? 1.0f : 2.0f, delay);
    for (const DamageResult& result : results) {
        // Taken from the result and not from target, since each result names its own receiver.
        auto* receiver = static_cast<CActor*>(result.target);
        HitSteps::AddApplyStep(*commands, *receiver, result, delay);
        // The apply step is still queued here, so IsActive tells whether the receiver was slow
        // before this drink; one already slow gets no new gauge step.
        if (result.request.stat == 0 && result.conditionKind == Slow && !receiver->conditions.IsActive(Slow))
            HitSteps::AddSlowGaugeStep(*commands, *receiver, delay);
    }
    const char* name = target->GetName();
    if (player) {
        if (params.maxSatiety > 0)
            TimedSteps::Log(*commands, target, FormatLine("%sは、満腹度の最大値が%dあがった！", name, params.maxSatiety), delay);
        if (params.satiety > 0)
            TimedSteps::Log(*commands, target, FormatLine("%sは、満腹度が%d回復した！", name, params.satiety), delay);
        // Uses the requested amount: at 96 of 100 a request of 5 makes 101, so the line appears. A
        // player already full gets it too, although the clamped gain above may be 0 and go untold.
        if (satietyRequested != 0 && satietyBefore + satietyRequested >= target->status.maxSatiety)
            TimedSteps::Log(*commands, target, "おなかが、いっぱいになった！", delay);
    }
    SayStatChanges(*commands, *target, params, delay);
    if (const char* text = ConditionLine(condition.kind))
        TimedSteps::Log(*commands, subject, FormatLine(text, subject->GetName()), delay);
    // The user is preferred over the target, so a thrown drug shares its healing with the
    // thrower's allies and not with those of the actor hit.
    if (healing > 0)
        SpreadHealing(*commands, user ? user : target, healing, delay);
    ApplyKindEffect(*commands, user, *subject, params, condition, delay);
}

void CDrugImpl::PlaySplashEffect(CCommandController& commands, CActor& target, float delay)
{
    if (!Visible(target))
        return;
    // If no effect object can be made, the sound is still queued.
    if (CEffect* effect = HitSteps::CreateCellEffect(target.Manager(), kSplashEffect, target.cell, {2, 2}, {50, 30}))
        commands.AddCommand(new CCmdPlayOneShotEffect(effect, delay));
    commands.AddCommand(new CCmdPlaySE(target.run ? target.run->sound : nullptr, kSplashSound, delay));
}

void CDrugImpl::SpreadHealing(CCommandController& commands, CActor* user, std::int32_t amount, float delay)
{
    std::vector<CActor*> targets;
    CollectWideRangeTargets(user, targets);
    // Returning here also keeps back the message, which would otherwise announce healing that
    // reached nobody.
    if (targets.empty())
        return;
    TimedSteps::Log(commands, user, "広域印の効果で、仲間も回復した！", delay);
    for (CActor* ally : targets) {
        PlayKindEffect(commands, *ally, delay);
        HealByItem(commands, user, *ally, amount, delay);
    }
}

void CDrugImpl::PlayKindEffect(CCommandController& commands, CActor& actor, float delay)
{
    PlayEffectOn(commands, actor, GetKindEffect(), 2.0f, delay);
}

// Reads HP while the loss is still queued, so the comparison is with HP before the drink: a loss
// of 30 kills at 30 HP but not at 31. Overrides that skip this base version must see to the hurt
// reaction and the death themselves.
void CDrugImpl::ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target,
                                const ItemEffectParams& params, const ItemEffectCondition& condition, float delay)
{
    if (params.hp < 0 || (condition.kind >= 0 && HasConditionFlag(condition.kind, kConditionBad)))
        AddReaction(commands, target, delay);
    if (params.hp < 0 && -params.hp >= target.status.hp)
        QueueDeath(user, target, HitKind(), CauseId(), delay);
}

void CDrugImpl::KillByDrug(CCommandController& commands, CActor* user, CActor& target, const char* message, float delay)
{
    DamageRequest request;
    request.source = user;
    request.target = &target;
    request.hitKind = HitKind();
    request.damageKind = kFixedDamage;
    request.item = this;
    DamageResult result;
    // Starts as a hit, and ReceiveHit may clear it. In that case neither HP, message nor death is
    // queued.
    result.hit = 1;
    target.ReceiveHit(result, request);
    if (!result.hit)
        return;
    // HP goes to 0 ahead of the message and the death, all at the same delay.
    commands.AddCommand(new CCmdCallFunction(NewLookedUpMethod(&target, &CActor::SetHp, 0), delay));
    TimedSteps::Log(commands, &target, FormatLine(message, target.GetName()), delay);
    QueueDeath(user, target, HitKind(), CauseId(), delay);
}

void CDrugImpl::RemoveBadConditions(CCommandController& commands, CActor& target, float delay)
{
    // Queues a removal for each bad kind without asking whether it is active now, so a condition
    // caught before the calls run is removed as well.
    for (std::int32_t kind = 0; kind < kConditionKinds; ++kind)
        if (HasConditionFlag(kind, kConditionBad))
            commands.AddCommand(new CCmdCallFunction(
                NewLookedUpCall([](CActor* cured, std::int32_t bad) { cured->conditions.RemoveCondition(bad); }, &target, kind),
                delay));
}

void CDrugImpl::HealByItem(CCommandController& commands, CActor* user, CActor& target, std::int32_t amount, float delay)
{
    ItemEffectParams healing;
    healing.hp = amount;
    std::vector<DamageResult> results;
    // The null condition means that this hit carries healing alone.
    HitSteps::BuildItemStatResults(this, user, target, healing, results, nullptr, HitKind(), CauseId());
    for (const DamageResult& result : results)
        HitSteps::AddApplyStep(commands, *static_cast<CActor*>(result.target), result, delay);
    // The amount is read back after the results are built, so the line tells what was actually
    // gained, and an ally already at full HP gets no line.
    if (healing.hp > 0)
        TimedSteps::Log(commands, &target, FormatLine("%sは、ＨＰが%d回復した！", target.GetName(), healing.hp), delay);
}
