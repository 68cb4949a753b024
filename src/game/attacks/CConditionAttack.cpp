/*
 * Casts a skill that puts a condition on one target instead of dealing ordinary skill damage.
 * Begin loads the kind, effect and sound from the virtual getters, and Execute decides the hit and
 * lets the victim complete result_. The outcome is then either played as timed steps by
 * PresentAnimated or applied at once by ApplyEffect. Both read the kept request_ and result_, so
 * Execute has to come first.
 */
#include "game/attacks/CConditionAttack.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/attacks/DamageContext.h"
#include "game/commands/CCmdAttackAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdRushMove.h"
#include "game/commands/CCommandController.h"
#include "game/commands/IMessageWindow.h"

#include <cstdio>

namespace {

constexpr std::int32_t kSkillHitKind = 1;
constexpr std::int32_t kConditionAttackConditionDamageKind = 6;
constexpr std::int32_t kConditionAttackCastEffect = 72;
constexpr std::int32_t kSwingMotion = 8;
constexpr float kSwingDelay = 0.26666668f;
const char* const kCurseReturned = "呪詛返しが発動した！";

CActor* ConditionAttackAsActor(IGameObj* object)
{
    return object && object->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(object) : nullptr;
}

const char* ConditionAttackNameOf(const IGameObj* object) { return object && object->GetName() ? object->GetName() : ""; }

// The format must hold a single %s and no other conversion. Output is cut at 255 bytes, and an
// object without a name gives an empty one.
std::string FormatName(const char* format, const IGameObj* object)
{
    char text[256];
    std::snprintf(text, sizeof text, format, ConditionAttackNameOf(object));
    return text;
}

// Misses are possible by default; only a map whose description has EnableMiss off rules them out.
bool MissesAllowed(const CDungeonMap* map)
{
    return !(map && map->GetDescription() && !map->GetDescription()->Floor.EnableMiss);
}

} // namespace

void CConditionAttack::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    // The base runs first so that the values set below are the ones that stand.
    CSkillAttack::Begin(attacker_, target_, commands_);
    hitKind = kSkillHitKind;
    damageKind = kConditionAttackConditionDamageKind;
    conditionKind = GetConditionType();
    spec.effectId = GetEffectId();
    spec.seId = GetSeId();
    request_ = DamageRequest{};
    result_ = DamageResult{};
}

bool CConditionAttack::Execute()
{
    CActor* victim = ConditionAttackAsActor(target);
    if (!victim)
        return false;
    // Set before the roll, so a miss lists its target as well.
    extraTargets.assign(1, target);
    DamageContext ctx;
    ctx.InitForSkill(attacker, target, this);
    request_ = DamageRequest{};
    result_ = DamageResult{};
    // Where misses are ruled out the roll is skipped entirely, and even a hit rate of 0 lands.
    // Otherwise a rate of 70 hits on a roll of 70 and misses on 71; a rate below 1 misses without
    // drawing a number, and so does a cast with no generator.
    if (MissesAllowed(map)) {
        if (hitRate < 1 || !ctx.random || ctx.random->NextIntRange(1, 100) > hitRate)
            return true; // the kept result stays a miss
    }
    request_.source = attacker;
    request_.target = target;
    request_.hitKind = hitKind;
    request_.damageKind = damageKind;
    request_.stat = 0;
    request_.conditionKind = conditionKind;
    // The flags stay 0 and the short goes into the turns: -1 asks for the kind's own length,
    // where a literal 0 would end the condition at its first count.
    request_.conditionFlags = 0;
    request_.turns = passedTurns;
    // The hit, type and time are filled in before ReceiveHit, which is handed the result together
    // with the request. From here on the code reads result_.target rather than target, since a
    // redirected hit may strike someone else.
    result_.hit = 1;
    result_.attackTypeId = static_cast<std::int16_t>(GetTypeId());
    result_.time = hitTime;
    victim->ReceiveHit(result_, request_);
    return true;
}

void CConditionAttack::AddSwingSteps(float time)
{
    if (!commands || !attacker)
        return;
    commands->AddCommand(new CCmdRushMove(attacker, time, attacker->run ? attacker->run->camera : nullptr));
    commands->AddCommand(new CCmdAttackAnim(attacker, false, time, kSwingMotion));
}

DeadInfo CConditionAttack::ConversionDeath() const
{
    DeadInfo death;
    // Null when the struck object is not an actor.
    death.victim = ConditionAttackAsActor(result_.target);
    death.killer = attacker;
    // Stays 0 because PresentAnimated passes the delay to AppendSkillCallback separately.
    death.time = 0;
    death.visible = result_.visible;
    death.causeKind = request_.hitKind;
    death.causeId = result_.attackTypeId;
    death.givesExperience = 1;
    return death;
}

std::string CConditionAttack::InflictText() const
{
    const std::int32_t kind = conditionKind;
    // A kind outside the table, or one with a null entry, yields an empty string, which both
    // callers take as nothing to log.
    if (kind < 0 || kind >= static_cast<std::int32_t>(ConditionInflictMessages.size()))
        return {};
    const char* format = ConditionInflictMessages[static_cast<std::size_t>(kind)];
    return format ? FormatName(format, result_.target) : std::string{};
}

void CConditionAttack::PresentAnimated()
{
    if (!attacker)
        return;
    // Results land one swing after the hit time: with a hitTime of 0.5 the facing and damage steps
    // start at 0.5, the result and its message at about 0.77. A miss still plays the cast, the
    // swing and the skill effect.
    const float h = hitTime, d = kSwingDelay;
    if (!announcement.empty())
        AddLogMessage(FormatName(announcement.c_str(), attacker), 0, 0);
    AddFaceStep(attacker, target, 0);
    AppendHitEffect(attacker, commands, kConditionAttackCastEffect, 0.25f);
    AddSwingSteps(d);
    AppendSkillEffect(target, skillEffectDelay + d);
    if (result_.hit) {
        IGameObj* struck = result_.target;
        AddFaceStep(attacker, target, h);
        AddDamageStep(ConditionAttackAsActor(struck), h);
        if (result_.flags & DamageResult::kRedirected)
            AddLogMessage(kCurseReturned, d, 0);
        AddResultStep(struck, result_, h + d);
        AddInterruptStep(struck, h + d);
        const CActor* victim = ConditionAttackAsActor(struck);
        // The loss has not yet been taken from the HP when the steps are queued, so it is
        // subtracted here: 30 HP losing 30 queues a death, losing 29 does not.
        if ((result_.flags & DamageResult::kConverted) && victim && victim->status.hp - result_.lost < 1)
            AppendSkillCallback(ConversionDeath(), h + d);
        if (std::string text = InflictText(); !text.empty())
            AddLogMessage(std::move(text), h + d, 0);
        if (commands)
            commands->AddCommand(new CCmdIdleAnim(struck, idleDelay + d));
    }
    if (commands)
        commands->AddCommand(new CCmdIdleAnim(attacker, idleDelay + d));
}

// The counterpart of PresentAnimated without animation: the attacker turns even on a miss, and the
// rest needs a hit. A missing message window silences the texts but the result is still applied.
void CConditionAttack::ApplyEffect()
{
    if (!attacker)
        return;
    FaceTarget(attacker, target, true);
    if (!result_.hit)
        return;
    IMessageWindow* log = attacker->run ? attacker->run->messages : nullptr;
    if ((result_.flags & DamageResult::kRedirected) && log)
        log->AddMessage(kCurseReturned, 0);
    CActor* victim = ConditionAttackAsActor(result_.target);
    if (victim)
        victim->ApplyHitResult(result_);
    InterruptLeader(result_.target);
    // The result has been applied: the HP it leaves decides the death (subtracting the loss
    // again would kill a target left with HP to spare).
    if (victim && result_.request.stat == 1 && victim->status.hp <= 0)
        QueueDeath(ConversionDeath());
    if (std::string text = InflictText(); !text.empty() && log)
        log->AddMessage(text, 0);
}
