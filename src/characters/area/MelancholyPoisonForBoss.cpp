/*
 * Carries out a poison that strikes everyone in range twice, once for damage and once for a
 * condition. Execute settles both hits for each victim and stores them in results_, then either
 * PresentAnimated queues them as timed commands or ApplyEffect applies them on the spot. Both ways
 * share the helpers that word the log lines, and the hit counts kept by Execute decide which lines
 * are quiet and which summaries follow. The two poisons differ by their Settings, both defined
 * here.
 */
#include "characters/area/MelancholyPoisonForBoss.h"

#include "characters/CharacterKit.h"
#include "characters/area/NeurotoxinForBoss.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/actors/DamageRequest.h"
#include "game/attacks/DamageContext.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/EffectRecord.h"
#include "game/turns/HitSteps.h"

#include <algorithm>

namespace {

using CharacterKit::AsActor;

constexpr std::int32_t kMelancholyPoisonForBossReimu = 45;
constexpr std::int32_t kMelancholyPoisonForBossAttackFormula = 0;
// The damage kind that marks a stored result as the condition half of the poison; see IsDamage.
constexpr std::int32_t kConditionDamage = 6;
constexpr std::int32_t kMelancholyPoisonForBossSkillHitKind = 1;
constexpr std::int8_t kWeight = 20;
constexpr std::int8_t kMelancholyPoisonForBossInSight = 4;
constexpr std::int32_t kMelancholyPoisonForBossChargeEffect = 71;
constexpr std::int32_t kMelancholyPoisonForBossSprayRow = 25;
constexpr std::int32_t kMelancholyPoisonForBossSkillVoice = 2;
constexpr float kSprayStart = 0.26666668f;
const char* const kMelancholyPoisonForBossDamageLine = "%sは%sに%dのダメージをあたえた。";
const char* const kMelancholyPoisonForBossAverageLine = "平均%dのダメージをあたえた。";
const char* const kEveryoneLine = "みんな、やる気がなくなった！"; // both poisons sum up so

} // namespace

const MelancholyPoisonForBoss::Settings MelancholyPoisonForBoss::kSettings{69, "%sは、憂鬱の毒をふりまいた！", 124, 39,
                                                                           eConditionType::Melancholic};
const MelancholyPoisonForBoss::Settings NeurotoxinForBoss::kSettings{70, "%sは、神経毒をふりまいた！", 138, 39,
                                                                     eConditionType::Neurotoxin};

MelancholyPoisonForBoss::MelancholyPoisonForBoss(CDungeonMap* map_, const Settings& settings)
    : CSkillAttack(map_), settings_(settings)
{
    choiceWeight = kWeight;
    rangeType = kMelancholyPoisonForBossInSight;
    hitKind = kMelancholyPoisonForBossSkillHitKind;
}

void MelancholyPoisonForBoss::CollectTargets()
{
    extraTargets.clear();
    if (!attacker)
        return;
    const CGameObjManager& manager = attacker->Manager();
    for (IGameObj* object = manager.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        const CActor* actor = AsActor(object);
        // The type left out here is the same 45 that Medicine's target filter refuses, so she
        // neither aims at that actor nor catches it in the cloud.
        if (actor && actor != attacker && actor->status.hp > 0 && actor->status.type != kMelancholyPoisonForBossReimu &&
            IsInRange(attacker, actor, *this))
            extraTargets.push_back(object);
    }
}

bool MelancholyPoisonForBoss::Execute()
{
    // Reset before the early return, so an attempt that finds nobody leaves no counts from the
    // previous use.
    damageHits_ = conditionHits_ = 0;
    CollectTargets();
    results_.clear();
    if (extraTargets.empty())
        return false;
    for (IGameObj* object : extraTargets) {
        CActor* victim = AsActor(object);
        DamageContext ctx;
        ctx.InitForSkill(attacker, victim, this);
        DamageRequest damage = HitRequest(attacker, victim);
        // The kind is set explicitly because IsDamage later tells the two results of a victim
        // apart by it.
        damage.damageKind = kMelancholyPoisonForBossAttackFormula;
        damage.lost = Damage::CalcDamage(ctx, kMelancholyPoisonForBossAttackFormula); // 0 on an Invincible actor
        DamageResult hurt;
        hurt.hit = 1;
        hurt.attackTypeId = static_cast<std::int16_t>(GetTypeId());
        victim->ReceiveHit(hurt, damage);
        results_.push_back(hurt);
        // ReceiveHit can clear the hit flag set above, so the count is taken after it. The result
        // is stored either way, and the display handles a miss itself.
        damageHits_ += hurt.hit ? 1 : 0;

        // The condition is a hit of its own, tried even when the damage missed. Three victims give
        // six results, ordered damage, condition, damage, condition and so on; PresentAnimated
        // relies on the damage coming first.
        DamageResult poisoned;
        poisoned.hit = 1;
        poisoned.attackTypeId = static_cast<std::int16_t>(GetTypeId());
        victim->ReceiveHit(poisoned, CharacterKit::ConditionRequest(attacker, victim, settings_.condition, -1));
        results_.push_back(poisoned);
        conditionHits_ += poisoned.hit ? 1 : 0;
    }
    return true;
}

bool MelancholyPoisonForBoss::IsDamage(const DamageResult& result)
{
    // Every kind other than 6 counts as damage, so a new kind of result added to this attack would
    // be worded and summed as damage.
    return result.request.damageKind != kConditionDamage;
}

std::string MelancholyPoisonForBoss::LineOf(const DamageResult& result) const
{
    if (IsDamage(result))
        return CharacterKit::Line(kMelancholyPoisonForBossDamageLine, attacker, result.target, result.lost);
    // The kind is used as an index, so it is checked against both ends of the table first. A kind
    // outside it, or one without a message, gives an empty string, which the callers don't log.
    const std::int32_t kind = result.conditionKind;
    const char* format = kind >= 0 && kind < static_cast<std::int32_t>(ConditionInflictMessages.size())
                             ? ConditionInflictMessages[static_cast<std::size_t>(kind)]
                             : nullptr;
    return format ? CharacterKit::Line(format, result.target) : std::string{};
}

std::uint8_t MelancholyPoisonForBoss::QuietOf(const DamageResult& result) const
{
    // Each half is judged by its own count. With three damage hits and one condition hit, the
    // damage lines are quiet and the condition line is not.
    return (IsDamage(result) ? damageHits_ : conditionHits_) > 1 ? 1 : 0;
}

std::vector<std::string> MelancholyPoisonForBoss::SummaryLines(std::int32_t damageSum) const
{
    std::vector<std::string> lines;
    // Missed hits are in neither the sum nor the count. Losses of 10, 7 and 8 give 25 / 3 = 8, the
    // fraction dropped. Asking for more than one hit also rules out a division by zero.
    if (damageHits_ > 1)
        lines.push_back(TimedSteps::Format(kMelancholyPoisonForBossAverageLine, damageSum / damageHits_));
    if (conditionHits_ > 1)
        lines.emplace_back(kEveryoneLine);
    return lines;
}

void MelancholyPoisonForBoss::AddHitEffect(IGameObj* object, float time)
{
    if (!commands || !attacker || !object)
        return;
    if (CEffect* effect = HitSteps::CreateCellEffect(attacker->Manager(), settings_.effectId, object->cell, {2, 2}, {50, 0}))
        commands->AddCommand(new CCmdPlayOneShotEffect(effect, time));
    // The sound is queued even if the effect couldn't be created, and an attacker without a run
    // passes a null sound object.
    commands->AddCommand(new CCmdPlaySE(attacker->run ? attacker->run->sound : nullptr, settings_.seId, time));
}

void MelancholyPoisonForBoss::PresentAnimated()
{
    if (!attacker || !commands)
        return;
    CActor& user = *attacker;
    AppendHitEffect(&user, commands, kMelancholyPoisonForBossChargeEffect, 0);
    // The hits land at t1, when the spraying row ends, and the text, deaths and idling wait for
    // t2, when the effect has played out. With a row of 1.0 s and an effect of 0.5 s, t1 is about
    // 1.267 and t2 about 1.767.
    const float t1 = user.GetMotionDuration(kMelancholyPoisonForBossSprayRow) + kSprayStart;
    const float t2 = t1 + EffectRecord::PlaySeconds(settings_.effectId);
    AddFaceStep(&user, target, kSprayStart);
    AddLogMessage(CharacterKit::Line(settings_.line, &user), kSprayStart, 0);
    commands->AddCommand(new CCmdPlayAnim(&user, kMelancholyPoisonForBossSprayRow, false, kSprayStart));
    commands->AddCommand(new CCmdSystemVoice(&user, kMelancholyPoisonForBossSkillVoice, 0));

    std::int32_t damageSum = 0;
    std::vector<const IGameObj*> felled;
    for (const DamageResult& result : results_) {
        IGameObj* object = result.target;
        CActor* victim = AsActor(object);
        AddHitEffect(object, t1);
        AddResultStep(object, result, t1);
        AddInterruptStep(object, t1);
        // A miss still shows the effect, the sound and its result step, but adds no damage step,
        // log line, death or idling.
        if (!result.hit)
            continue;
        AddDamageStep(victim, t1);
        if (IsDamage(result))
            damageSum += result.lost;
        if (std::string line = LineOf(result); !line.empty())
            AddLogMessage(std::move(line), t2, QuietOf(result));
        // A victim its damage fells is queued dead and never stands idle again.
        if (victim && result.lost >= victim->status.hp) {
            // Remembered because the same victim's condition result comes next. That one is not
            // the fatal hit, and without this entry it would queue the idle animation for a dying
            // actor.
            felled.push_back(object);
            AppendSkillCallback(CharacterKit::SpecialDeath(victim, &user, GetTypeId(), result.visible, 0.0f,
                                                           result.request.hitKind),
                                t2);
        } else if (std::find(felled.begin(), felled.end(), object) == felled.end()) {
            commands->AddCommand(new CCmdIdleAnim(object, t2));
        }
    }
    // Has to follow the loop, since the average needs the finished sum.
    for (std::string& line : SummaryLines(damageSum))
        AddLogMessage(std::move(line), t2, 0);
    commands->AddCommand(new CCmdIdleAnim(&user, t2));
}

// Does without the command list: results are applied and logged immediately, in the order Execute
// stored them.
void MelancholyPoisonForBoss::ApplyEffect()
{
    if (!attacker)
        return;
    TimedSteps::LogNow(attacker, CharacterKit::Line(settings_.line, attacker));
    FaceTarget(attacker, target, true);
    std::int32_t damageSum = 0;
    for (const DamageResult& result : results_) {
        CActor* victim = AsActor(result.target);
        if (!victim)
            continue;
        // Read before the result is applied, so only an actor that still had HP can have its death
        // queued here. One with 12 HP that loses 15 qualifies; one already down does not, and
        // isn't queued again.
        const bool standing = victim->status.hp > 0;
        victim->ApplyHitResult(result);
        // Unseen as shown: the actor this poison leaves without HP dies of it.
        if (standing && IsDamage(result))
            CharacterKit::QueueDeathIfDown(*victim, attacker, GetTypeId(), 0.0f, result.request.hitKind,
                                           result.visible != 0);
        // The result has been applied by now, hit or miss; only the sum and the log line are left
        // out for a miss.
        if (!result.hit)
            continue;
        if (IsDamage(result))
            damageSum += result.lost;
        if (const std::string line = LineOf(result); !line.empty())
            TimedSteps::LogNow(attacker, line, QuietOf(result));
    }
    for (const std::string& line : SummaryLines(damageSum))
        TimedSteps::LogNow(attacker, line);
}
