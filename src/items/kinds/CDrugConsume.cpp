// A drink from the drug family, start to end: the changes for the target, decided now as hit
// results, then told and applied in step with the presentation; healing shared through
// WideRange, and the kind's own effect.
#include "items/kinds/CDrugImpl.h"

#include "app/GameProgressData.h"
#include "app/IGameServices.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/thread/Delegator.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/actors/DamageResult.h"
#include "game/actors/DeadInfo.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/ITurnHooks.h"
#include "items/CDungeonItemManager.h"
#include "items/CTrapImpl.h"
#include "items/kinds/CDrugImpl.h"
#include "items/kinds/ItemConsumeSteps.h"
#include "items/ItemKindTexts.h"

#include <algorithm>

namespace {

constexpr std::int32_t kDrugHitKind = 5;
constexpr std::int32_t kConditionDamage = 6;
constexpr std::int32_t kFixedDamage = 2;
constexpr std::int32_t kFirstDrugCause = 186;
constexpr std::int32_t kSplashEffect = 76;
constexpr std::int32_t kSplashSound = 43;
enum : std::int32_t { kStatHp = 1, kStatMaxHp = 2, kStatSatiety = 4, kStatMaxSatiety = 5, kStatStrength = 7,
                      kStatMaxStrength = 8, kStatLevel = 9 };

struct ConditionLine {
    std::int32_t kind;
    const char* text;
};
constexpr ConditionLine kConditionLines[] = {
    {Confusion, "%sは、混乱した！"},   {Drunk, "%sは、泥酔した！"},        {Quick, "%sは、倍速になった！"},
    {Slow, "%sは、鈍足になった！"},    {Sleep, "%sは、寝てしまった！"},    {Strong, "%sは、攻撃力がはねあがった！"},
    {Invincible, "%sは、無敵状態になった！"}, {Berserk, "%sは、正気をうしなった！"}, {Good, "%sは、調子がよくなった！"},
    {Bad, "%sは、調子がわるくなった！"}, {Clairvoyance, "%sは、いろいろと見えるようになった！"}, {Float, "%sの、体が浮いた！"},
};

const char* ConditionText(std::int32_t kind)
{
    for (const ConditionLine& line : kConditionLines)
        if (line.kind == kind)
            return line.text;
    return nullptr;
}

} // namespace

void Say(CCommandController& commands, CActor* about, const std::string& text, float delay)
{
    commands.AddCommand(new CCmdLogMessage(MessagesOf(about), text, delay));
}

bool Visible(CActor& actor)
{
    const CDungeonMap* map = actor.Manager().GetMap();
    return map && map->IsTileVisible(&actor, actor.cell);
}

void PlayEffectOn(CCommandController& commands, CActor& actor, std::int32_t effectId, float scale, float delay)
{
    if (effectId < 0 || !Visible(actor))
        return;
    CEffect* effect = actor.Manager().CreateEffect(effectId);
    if (!effect)
        return;
    effect->SetCentre(50, 0);
    effect->SetScale(scale, scale);
    effect->SetPosition(static_cast<float>(actor.cell.x * 100 + 50), static_cast<float>(actor.cell.y * 100));
    commands.AddCommand(new CCmdPlayOneShotEffect(effect, delay));
}

void ApplyResult(CActor* actor, DamageResult result) { actor->ApplyHitResult(result); }

// An actor slowed by a drink waits its new pace out from now on.
void ResetGaugeIfSlow(CActor* actor)
{
    if (actor->conditions.IsActive(Slow))
        actor->gauge = static_cast<std::int16_t>(actor->GetSpeed());
}

// One stat change of the drug on the target, decided now; nothing for a zero change.
void AddStatHit(std::vector<DamageResult>& results, CActor* user, CActor& target, CDrugImpl* item, std::int32_t cause,
                std::int32_t stat, std::int32_t change)
{
    if (change == 0)
        return;
    DamageRequest request;
    request.source = user;
    request.target = &target;
    request.hitKind = item->HitKind();
    request.damageKind = kFixedDamage;
    request.stat = stat;
    request.item = item;
    (change < 0 ? request.lost : request.gained) = std::abs(change);
    DamageResult result;
    result.hit = 1;
    result.attackTypeId = static_cast<std::int16_t>(cause);
    target.ReceiveHit(result, request);
    if (result.hit)
        results.push_back(result);
}

void QueueDeath(CActor* user, CActor& target, std::int32_t hitKind, std::int32_t cause, float delay)
{
    if (!target.run || !target.run->turns)
        return;
    DeadInfo death;
    death.victim = &target;
    death.killer = user;
    death.time = delay;
    death.visible = Visible(target) ? 1 : 0;
    death.causeKind = hitKind;
    death.causeId = cause;
    death.certain = true;
    target.run->turns->AddDeadInfo(death);
}

void AddReaction(CCommandController& commands, CActor& target, float delay)
{
    commands.AddCommand(new CCmdSystemVoice(&target, 1, delay));
    commands.AddCommand(new CCmdDamageAnim(&target, false, delay));
    commands.AddCommand(new CCmdIdleAnim(&target, delay + 0.3f));
}


std::int32_t CDrugImpl::CauseId() const { return kFirstDrugCause + GetKind(); }
std::int32_t CDrugImpl::HitKind() const { return kDrugHitKind; }

void CDrugImpl::Use(CCommandController* commands, CActor* user, IItemImpl*, float delay)
{
    Consume(commands, user, user, delay);
}

void CDrugImpl::OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float delay)
{
    Consume(commands, thrower, target, delay);
}

void CDrugImpl::BuildStatResults(CActor* user, CActor& target, ItemEffectParams& params,
                                 ItemEffectCondition& condition, std::vector<DamageResult>& results, CActor*& subject)
{
    subject = &target;
    const std::int32_t cause = CauseId();
    if (condition.kind >= 0) {
        DamageRequest request;
        request.source = user;
        request.target = &target;
        request.hitKind = HitKind();
        request.damageKind = kConditionDamage;
        request.conditionKind = condition.kind;
        request.turns = condition.turns;
        request.item = this;
        DamageResult result;
        result.hit = 1;
        result.attackTypeId = static_cast<std::int16_t>(cause);
        target.ReceiveHit(result, request);
        if (!result.hit) {
            condition.kind = -1;
        } else {
            if (result.flags & DamageResult::kRedirected) {
                condition.flags |= ItemEffectCondition::kTurnedBack;
                subject = static_cast<CActor*>(result.target);
            }
            if (result.flags & DamageResult::kConverted) {
                condition.flags |= ItemEffectCondition::kTurnedToDamage;
                condition.kind = -1;
                params.hp = -result.lost;
            } else {
                condition.kind = result.conditionKind;
            }
            results.push_back(result);
        }
    }
    const ActorStatus& status = target.status;
    const std::int32_t maxHp = status.GetMaxHp();
    const std::int32_t newMaxHp = std::clamp(maxHp + params.maxHp, 1, 999);
    params.maxHp = newMaxHp - maxHp;
    AddStatHit(results, user, target, this, cause, kStatMaxHp, params.maxHp);
    if (!(condition.flags & ItemEffectCondition::kTurnedToDamage)) {
        // Each change is its own result: HP stops at the maximum it has now.
        params.hp = std::clamp(status.hp + params.hp, 0, maxHp) - status.hp;
        AddStatHit(results, user, target, this, cause, kStatHp, params.hp);
    }
    const std::int32_t newMaxSatiety = std::clamp(status.maxSatiety + params.maxSatiety, 0, 200);
    params.maxSatiety = newMaxSatiety - status.maxSatiety;
    AddStatHit(results, user, target, this, cause, kStatMaxSatiety, params.maxSatiety);
    params.satiety = std::clamp<std::int32_t>(status.satiety + params.satiety, 0, status.maxSatiety) - status.satiety;
    AddStatHit(results, user, target, this, cause, kStatSatiety, params.satiety);
    const std::int32_t newMaxStrength = std::clamp(status.maxStrength + params.maxStrength, 1, 15);
    params.maxStrength = newMaxStrength - status.maxStrength;
    AddStatHit(results, user, target, this, cause, kStatMaxStrength, params.maxStrength);
    const std::int32_t strength = target.GetStrength();
    params.strength = std::clamp<std::int32_t>(strength + params.strength, 0, std::clamp(status.maxStrength + status.strengthBonus, 1, 15)) - strength;
    AddStatHit(results, user, target, this, cause, kStatStrength, params.strength);
    AddStatHit(results, user, target, this, cause, kStatLevel, params.level);
}

void CDrugImpl::Consume(CCommandController* commands, CActor* user, CActor* target, float delay)
{
    if (!commands || !target)
        return;
    ItemEffectParams params;
    ItemEffectCondition condition;
    if (target != user && GetKind() != kDetonatingPowder)
        PlaySplashEffect(*commands, *target, delay);
    PrepareEffect(user, target, params, condition);
    const std::int32_t healing = params.hp;
    const bool player = target->status.category == kActorPlayer;
    const std::int32_t satietyBefore = target->status.satiety;
    const std::int32_t satietyRequested = params.satiety;
    std::vector<DamageResult> results;
    CActor* subject = target;
    BuildStatResults(user, *target, params, condition, results, subject);
    if (condition.flags & ItemEffectCondition::kTurnedBack)
        Say(*commands, target, "呪詛返しが発動した！", delay);
    PlayEffectOn(*commands, *subject, GetKindEffect(), GetKind() == kSake ? 1.0f : 2.0f, delay);
    for (const DamageResult& result : results) {
        auto* receiver = static_cast<CActor*>(result.target);
        commands->AddCommand(new CCmdCallFunction(NewRunnableFunctoin(&ApplyResult, receiver, result), delay));
        if (result.request.stat == 0 && result.conditionKind == Slow && !receiver->conditions.IsActive(Slow))
            commands->AddCommand(new CCmdCallFunction(NewRunnableFunctoin(&ResetGaugeIfSlow, receiver), delay));
    }
    const char* name = target->GetName();
    if (player) {
        if (params.maxSatiety > 0)
            Say(*commands, target, FormatLine("%sは、満腹度の最大値が%dあがった！", name, params.maxSatiety), delay);
        if (params.satiety > 0)
            Say(*commands, target, FormatLine("%sは、満腹度が%d回復した！", name, params.satiety), delay);
        if (satietyRequested != 0 && satietyBefore + satietyRequested >= target->status.maxSatiety)
            Say(*commands, target, "おなかが、いっぱいになった！", delay);
    }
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
        if (const char* text = ConditionText(condition.kind))
            Say(*commands, subject, FormatLine(text, subject->GetName()), delay);
    if (healing > 0)
        SpreadHealing(*commands, target, healing, delay);
    ApplyKindEffect(*commands, user, *subject, params, condition, delay);
}

void CDrugImpl::PlaySplashEffect(CCommandController& commands, CActor& target, float delay)
{
    if (!Visible(target))
        return;
    if (CEffect* effect = target.Manager().CreateEffect(kSplashEffect)) {
        effect->SetCentre(50, 30);
        effect->SetScale(2, 2);
        effect->SetPosition(static_cast<float>(target.cell.x * 100 + 50), static_cast<float>(target.cell.y * 100));
        commands.AddCommand(new CCmdPlayOneShotEffect(effect, delay));
    }
    commands.AddCommand(new CCmdPlaySE(target.run ? target.run->sound : nullptr, kSplashSound, delay));
}

void CDrugImpl::SpreadHealing(CCommandController& commands, CActor* user, std::int32_t amount, float delay)
{
    std::vector<CActor*> targets;
    CollectWideRangeTargets(user, targets);
    if (targets.empty())
        return;
    Say(commands, user, "広域印の効果で、仲間も回復した！", delay);
    for (CActor* ally : targets) {
        PlayEffectOn(commands, *ally, GetKindEffect(), 2.0f, delay);
        const std::int32_t gain = std::clamp(ally->status.hp + amount, 0, ally->status.GetMaxHp()) - ally->status.hp;
        std::vector<DamageResult> results;
        AddStatHit(results, user, *ally, this, CauseId(), kStatHp, gain);
        for (const DamageResult& result : results) {
            commands.AddCommand(new CCmdCallFunction(NewRunnableFunctoin(&ApplyResult, ally, result), delay));
            Say(commands, ally, FormatLine("%sは、ＨＰが%d回復した！", ally->GetName(), result.gained), delay);
        }
    }
}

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
    result.hit = 1;
    target.ReceiveHit(result, request);
    if (!result.hit)
        return;
    commands.AddCommand(new CCmdCallFunction(NewRunnableMethod(&target, &CActor::SetHp, 0), delay));
    Say(commands, &target, FormatLine(message, target.GetName()), delay);
    QueueDeath(user, target, HitKind(), CauseId(), delay);
}

void CDrugImpl::RemoveBadConditions(CCommandController& commands, CActor& target, float delay)
{
    for (std::int32_t kind = 0; kind < kConditionKinds; ++kind)
        if (HasConditionFlag(kind, kConditionBad))
            commands.AddCommand(new CCmdCallFunction(
                NewRunnableMethod(&target.conditions, &ConditionController::RemoveCondition, kind), delay));
}
