/*
 * Strikes every living actor within the attacker's range with fixed damage, then queues the scene
 * that shows it. Execute gathers the targets, settles each hit through ReceiveHit and stores the
 * outcomes in results_; PresentAnimated decides nothing about the hits and only turns those
 * outcomes into timed commands. The calls therefore have to come in the order Begin, Execute,
 * PresentAnimated, and all three share the attacker, map and command list that Begin stores.
 */
#include "characters/area/FantasticSealingMethod.h"

#include "app/eActorType.h"
#include "characters/CharacterKit.h"
#include "characters/moves/FloorChangeSteps.h"
#include "game/attacks/TimedSteps.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/attacks/DamageFormulas.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayCutIn.h"
#include "game/commands/RunCutIns.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "items/cards/FantasticSealing.h"

namespace {

using namespace FloorChangeSteps;
using namespace TimedSteps;
using CharacterKit::AsActor;

constexpr std::int32_t kMedicine = static_cast<std::int32_t>(eActorType::Medicine);
constexpr std::int32_t kFantasticSealingMethodSkillHitKind = 1, kFantasticSealingMethodFixedDamageKind = 2;
constexpr std::int32_t kLeastDamage = 20, kMostDamage = 30;
constexpr std::int32_t kFantasticSealingMethodCastSe = 155, kPoseSe = 157, kFantasticSealingMethodStruckSe = 158;
constexpr std::int32_t kFantasticSealingMethodSkillVoice = 2;
constexpr std::int32_t kFantasticSealingMethodChargeEffect = 71; // hatsudoR
constexpr std::int32_t kStruckEffect = 184; // speca_Hit
constexpr std::int32_t kFantasticSealingMethodCastRow = 25, kFantasticSealingMethodHoldRow = 26;
constexpr float kChargeAt = 0.3f, kPoseAt = 0.7f;
constexpr float kHitDelay = 0.533f;
constexpr float kFantasticSealingMethodIdleAfterHit = 0.3f;

} // namespace

FantasticSealingMethod::FantasticSealingMethod(CDungeonMap* map_) : CSkillAttack(map_)
{
    choiceWeight = 20;
    rangeType = 4;
    hitKind = kFantasticSealingMethodSkillHitKind;
    damageKind = kFantasticSealingMethodFixedDamageKind;
}

void FantasticSealingMethod::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CSkillAttack::Begin(attacker_, target_, commands_);
    // Execute appends to results_ without emptying it, so this is the one place where hits of an
    // earlier use are dropped. Running Execute twice after a single Begin would show and average
    // both sets.
    extraTargets.clear();
    results_.clear();
}

void FantasticSealingMethod::CollectTargets()
{
    // Emptied before the null check, so a missing attacker leaves no targets and Execute reports
    // false.
    extraTargets.clear();
    if (!attacker)
        return;
    for (IGameObj* object = attacker->Manager().First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        auto* actor = static_cast<CActor*>(object);
        // Actors at 0 HP or less can still be in the object list, so they are passed over here. No
        // side is checked, which is how the attacker's allies come to be hit.
        if (actor == attacker || actor->status.hp <= 0 || actor->status.type == kMedicine)
            continue;
        if (IsInRange(attacker, actor, *this))
            extraTargets.push_back(actor);
    }
}

bool FantasticSealingMethod::Execute()
{
    CollectTargets();
    // An empty list also covers a null attacker, because CollectTargets adds nothing without one;
    // both pointers dereferenced below are therefore set.
    if (extraTargets.empty() || !map)
        return false;
    Kavra::Random::IKavraRandomGenerator& random = RandomOf(*attacker, *map);
    for (IGameObj* object : extraTargets) {
        CActor* victim = AsActor(object);
        DamageContext context;
        context.InitForSkill(attacker, victim, this);
        DamageRequest request = HitRequest(attacker, victim);
        // The roll is made inside the loop, so each victim gets its own amount and two victims of
        // one cast can lose different HP.
        request.lost = Damage::CalcFixedDamage(context, static_cast<float>(random.NextIntRange(kLeastDamage, kMostDamage)));
        DamageResult result;
        result.hit = 1;
        result.attackTypeId = kTypeId;
        victim->ReceiveHit(result, request);
        // ReceiveHit takes the result by reference and may change it. Writing both fields again
        // makes every stored result count as a hit of this attack, whatever the call left there.
        result.hit = 1;
        result.attackTypeId = kTypeId;
        results_.push_back(result);
    }
    return true;
}

void FantasticSealingMethod::PresentAnimated()
{
    if (!attacker || !commands || !map)
        return;
    CActor& reimu = *attacker;
    // The queued lambdas capture this local pointer instead of the method object, so they don't
    // need its map member when they run later.
    CDungeonMap* floor = map;
    At(*this, 0.0f, &reimu, nullptr, [floor](IGameObj* user, IGameObj*) {
        if (user)
            floor->FollowActor(user);
    });
    Sound(*this, kFantasticSealingMethodCastSe, 0.0f);
    commands->AddCommand(new CCmdSystemVoice(&reimu, kFantasticSealingMethodSkillVoice, 0.0f));
    // The list waits for the cut-in: the times below count from its end.
    commands->AddCommand(new CCmdPlayCutIn(RunCutIns(), kCutIn, true));

    AppendHitEffect(&reimu, commands, kFantasticSealingMethodChargeEffect, kChargeAt);
    Sound(*this, kPoseSe, kPoseAt);
    commands->AddCommand(new CCmdPlayAnim(&reimu, kFantasticSealingMethodCastRow, false, kPoseAt));
    // The hold row and the orbs start when the cast row ends. If that row lasted 0.5 s, orbsFrom
    // would be 0.7 + 0.5 = 1.2.
    const float orbsFrom = kPoseAt + reimu.motions[kFantasticSealingMethodCastRow].Length();
    commands->AddCommand(new CCmdPlayAnim(&reimu, kFantasticSealingMethodHoldRow, false, orbsFrom));
    // The call queues the orbs and returns a length of time, which gives the moment of impact.
    // With orbsFrom at 1.2 and 2.0 s of orbs, w is 3.2 and struck 3.733: sparks and sounds come at
    // w, while damage, log lines and deaths wait for struck.
    const float w = orbsFrom + QueueFantasticSealingEffect(reimu, *commands, orbsFrom);
    const float struck = w + kHitDelay;

    const bool several = results_.size() > 1;
    std::int32_t total = 0;
    for (const DamageResult& result : results_) {
        CActor* victim = AsActor(result.target);
        if (!victim)
            continue;
        if (result.hit) {
            CEffect* spark = HitSteps::CreateCellEffect(reimu.Manager(), kStruckEffect, victim->cell, {1.8f, 1.8f}, {50, 15});
            if (spark)
                commands->AddCommand(new CCmdPlayOneShotEffect(spark, w));
            Sound(*this, kFantasticSealingMethodStruckSe, w);
        }
        AddResultStep(victim, result, struck);
        AddDamageStep(victim, struck);
        AddInterruptStep(victim, struck);
        // The result step is only queued for struck, so status.hp is still the value before this
        // hit. Losing 25 with 25 HP left is a death, with 26 left it is not. A victim gets either
        // the death or the return to idle, not both.
        if (result.lost >= victim->status.hp)
            AppendSkillCallback(
                CharacterKit::SpecialDeath(victim, &reimu, kTypeId, map->IsTileVisible(victim, victim->cell) ? 1 : 0, struck),
                struck);
        else
            commands->AddCommand(new CCmdIdleAnim(victim, struck + kFantasticSealingMethodIdleAfterHit));
        if (result.hit)
            AddLogMessage(CharacterKit::Line("%sは%sに%dのダメージをあたえた。", &reimu, victim, result.lost), struck,
                          several ? HitSteps::kQuietStyle : 0);
        total += result.lost;
    }
    // With several results the single lines above use the quiet style and this average is logged
    // in the normal one. The division drops the fraction: 25, 30 and 22 add up to 77, and 77 / 3
    // gives 25. A total of 0 logs no average.
    if (several && total > 0)
        AddLogMessage(TimedSteps::Format("平均%dのダメージをあたえた。", total / static_cast<std::int32_t>(results_.size())),
                      struck, 0);
    const float end = struck + kFantasticSealingMethodIdleAfterHit;
    commands->AddCommand(new CCmdIdleAnim(&reimu, end));
    // The view has followed the user since time 0 and is handed back here. Leader is read when the
    // step runs, not when it is queued.
    At(*this, end, nullptr, nullptr, [floor](IGameObj*, IGameObj*) { floor->FollowActor(floor->Leader); });
}
