/*
 * Shakes the ground under everyone the rank's range takes in, with damage that depends on rank
 * and, for some ranks, on distance. Begin clears the results, Execute decides each victim's hit
 * and stores it in results_, and then PresentAnimated or ApplyEffect carries out what is stored
 * without computing damage again. Kills and ResultLines serve both forms, so they agree on who
 * dies and which lines can be told.
 */
#include "characters/area/EarthQuake.h"

#include "characters/CharacterKit.h"
#include "characters/RankTable.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/attacks/DamageContext.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdShakeCamera.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using CharacterKit::AsActor;

constexpr std::int32_t kEarthQuakeAttackFormula = 0;
constexpr std::int32_t kFixedDamage = 2;
constexpr std::int32_t kEarthQuakeSkillHitKind = 1;
constexpr std::int32_t kEarthQuakeChargeEffect = 71; // hatsudoR
constexpr std::int32_t kEarthQuakeQuakeEffect = 45;  // Earthquake
constexpr std::int32_t kEarthQuakeImpactEffect = 82; // hit_tsuchi
constexpr std::int32_t kEarthQuakeQuakeSe = 150;
constexpr std::int32_t kSwordRow = 25;
constexpr float kSwordStart = 0.27f;
constexpr float kLandTime = 1.28f;   // after the sword goes in, the ground moves the actors
constexpr float kLinesTime = 2.10f;  // and 0.82 s later the damage is told
constexpr float kEarthQuakeShakeStrength = 80.0f;
constexpr float kShakeTime = 1.28f;
constexpr std::int32_t kShakeSwings = 16;
const char* const kSwordLine = "%sは、緋想の剣を突きたてた！";
const char* const kEarthQuakeDamageLine = "%sは%sに%dのダメージをあたえた。";
const char* const kEarthQuakeAverageLine = "平均%dのダメージをあたえた。";

// The quake by rank: weight, range type (0 line, 3 diamond, 4 in sight, 5 the floor), reach
// and the fixed amount at the user's feet. Rank06 is never chosen.
struct Setting {
    std::int8_t weight, rangeType, reach;
    std::int32_t amount;
};
// The rows are in rank order and the constructor picks one. The second rank, for instance, has
// weight 25, a diamond of 2 cells and 15 damage; the fourth and fifth keep amount 0 because
// DamageOn uses the attack formula for them.
const RankTable<Setting> kSettings{
    {0, 0, 1, 0}, {25, 3, 2, 15}, {25, 3, 3, 30}, {25, 4, 1, 0}, {25, 5, 1, 0}, {0, 0, 1, 0}, {10, 5, 1, 50},
};

// The values count ranks from 0 and match the row positions in kSettings; the first and sixth
// ranks have no name here and fall to the default in DamageOn.
enum RankByte : std::int32_t { Rank02 = 1, Rank03 = 2, Rank04 = 3, Rank05 = 4, Boss = 6 };

} // namespace

EarthQuake::EarthQuake(CDungeonMap* map_, std::int32_t rank_) : CSkillAttack(map_), rank(rank_)
{
    const Setting& setting = kSettings.At(rank_);
    choiceWeight = setting.weight;
    rangeType = setting.rangeType;
    reach = setting.reach;
    fixedDamage = setting.amount;
    hitKind = kEarthQuakeSkillHitKind;
}

void EarthQuake::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CSkillAttack::Begin(attacker_, target_, commands_);
    // Execute appends, so results left over from an earlier quake would be dealt and told a second
    // time.
    results_.clear();
}

// Returns the damage and writes into `kind` which calculation it came from, for the caller's
// request. The attacker must be set.
std::int32_t EarthQuake::DamageOn(CActor& victim, std::int32_t& kind)
{
    const std::int32_t dx = std::abs(victim.cell.x - attacker->cell.x);
    const std::int32_t dy = std::abs(victim.cell.y - attacker->cell.y);
    const std::int32_t d = dx + dy;
    DamageContext ctx;
    ctx.InitForSkill(attacker, &victim, this);
    float amount = 0;
    switch (rank) {
    // Distance is counted in steps along both axes, so a diagonal neighbour is 2 away and takes 15
    // - 10 = 5.
    case Rank02: amount = static_cast<float>(fixedDamage - (d == 2 ? 10 : 0)); break;
    // 30 right beside the user, 15 at distance 2 and 5 at distance 3.
    case Rank03: amount = static_cast<float>(fixedDamage - (d == 2 ? 15 : d == 3 ? 25 : 0)); break;
    case Rank04:
    case Rank05:
        kind = kEarthQuakeAttackFormula;
        return Damage::CalcDamage(ctx, kEarthQuakeAttackFormula); // 0 on an Invincible actor
    // Here the distance is a straight line cut to whole cells: 3 by 4 cells away is 5, so the
    // amount is 52 - 10 = 42.
    case Boss: {
        // Far beyond 26 cells the loss would turn into a gain: the ground shakes no harder than 0.
        const std::int32_t loss =
            fixedDamage + 2 - 2 * static_cast<std::int32_t>(std::sqrt(static_cast<float>(dx * dx + dy * dy)));
        amount = static_cast<float>(std::max(loss, 0));
        break;
    }
    default: break; // Rank01, and a Rank06 quake that is never chosen: nothing
    }
    kind = kFixedDamage;
    return Damage::CalcFixedDamage(ctx, amount);
}

bool EarthQuake::Execute()
{
    CollectTargets();
    for (IGameObj* object : extraTargets) {
        CActor* victim = AsActor(object);
        if (!victim)
            continue;
        std::int32_t kind = kFixedDamage;
        const std::int32_t damage = DamageOn(*victim, kind);
        DamageRequest request = HitRequest(attacker, victim);
        request.damageKind = kind;
        request.lost = damage;
        DamageResult result;
        // A floater's result is stored all the same, with hit 0, and so still counts in the
        // average.
        result.hit = victim->conditions.IsActive(Float) ? 0 : 1; // the ground cannot reach a floater
        result.attackTypeId = kTypeId;
        victim->ReceiveHit(result, request);
        results_.push_back(result);
    }
    // True even when nobody was caught: the quake itself does not depend on having a victim.
    return true;
}

bool EarthQuake::Kills(const DamageResult& result)
{
    const CActor* victim = AsActor(result.target);
    // A loss equal to the HP is already a death. The HP must be the value from before the loss is
    // taken off.
    return result.hit && victim && victim->status.hp <= result.lost;
}

std::vector<std::string> EarthQuake::ResultLines() const
{
    std::vector<std::string> lines;
    std::int32_t total = 0, hits = 0;
    for (const DamageResult& result : results_) {
        if (!result.hit)
            continue;
        lines.push_back(CharacterKit::Line(kEarthQuakeDamageLine, attacker, result.target, result.lost));
        total += result.lost;
        ++hits;
    }
    // A single hit needs no average. The sum is divided by all results, misses included: hits of
    // 20 and 10 with one floater give 30 / 3 = 10.
    if (hits > 1 && total > 0)
        lines.push_back(TimedSteps::Format(kEarthQuakeAverageLine, total / static_cast<std::int32_t>(results_.size())));
    return lines;
}

void EarthQuake::AddImpactEffect(IGameObj* object, float time)
{
    if (!commands || !attacker || !object)
        return;
    if (CEffect* effect = HitSteps::CreateCellEffect(attacker->Manager(), kEarthQuakeImpactEffect, object->cell, {2, 2}, {50, 15}))
        commands->AddCommand(new CCmdPlayOneShotEffect(effect, time));
    commands->AddCommand(new CCmdPlaySE(attacker->run ? attacker->run->sound : nullptr, kEarthQuakeQuakeSe, time));
}

void EarthQuake::PresentAnimated()
{
    if (!attacker || !commands || !map)
        return;
    CActor& user = *attacker;
    const ActorRunContext* run = user.run;
    const std::string swordLine = CharacterKit::Line(kSwordLine, &user);
    // Seen, the sword goes in once her motion has played; unseen, the quake starts at once.
    float t = 0;
    if (map->IsTileVisible(&user, user.cell)) {
        AppendHitEffect(&user, commands, kEarthQuakeChargeEffect, 0);
        commands->AddCommand(new CCmdPlayAnim(&user, kSwordRow, false, kSwordStart));
        // A motion of 1 s gives t = 1.27, so the ground moves the actors at 2.55 and the damage is
        // told at 3.37.
        t = user.GetMotionDuration(kSwordRow) + kSwordStart;
    }
    AddLogMessage(swordLine, t, 0);
    if (CEffect* quake = HitSteps::CreateCellEffect(user.Manager(), kEarthQuakeQuakeEffect, user.cell, {3.5f, 3.5f}, {50, -5}))
        commands->AddCommand(new CCmdPlayOneShotEffect(quake, t));
    commands->AddCommand(new CCmdPlaySE(run ? run->sound : nullptr, kEarthQuakeQuakeSe, t));
    commands->AddCommand(new CCmdShakeCamera(run ? run->camera : nullptr, kEarthQuakeShakeStrength, kShakeTime, kShakeSwings, t));

    const float land = t + kLandTime, told = t + kLinesTime;
    bool anyShown = false;
    for (const DamageResult& result : results_) {
        IGameObj* object = result.target;
        CActor* victim = AsActor(object);
        const bool shown = object && map->IsTileVisible(object, object->cell);
        // Anyone in view counts, even an actor the quake missed; this decides whether the damage
        // lines are logged at all.
        anyShown = anyShown || shown;
        AddResultStep(object, result, land);
        if (!result.hit)
            continue;
        AddDamageStep(victim, land);
        if (shown)
            AddImpactEffect(object, land);
        // A dying actor gets its death callback in place of the return to idle, at the same moment
        // as its damage.
        if (Kills(result))
            AppendSkillCallback(CharacterKit::SpecialDeath(victim, &user, kTypeId, result.visible), land);
        else
            commands->AddCommand(new CCmdIdleAnim(object, land)); // back on its feet as the ground settles
    }
    if (anyShown)
        for (std::string& line : ResultLines())
            AddLogMessage(std::move(line), told, 0);
    commands->AddCommand(new CCmdIdleAnim(&user, told));
}

void EarthQuake::ApplyEffect()
{
    if (!attacker)
        return;
    TimedSteps::LogNow(attacker, CharacterKit::Line(kSwordLine, attacker));
    std::vector<DeadInfo> deaths;
    for (const DamageResult& result : results_) {
        // Asked before ApplyResult: with 20 HP and 12 damage, asking once 8 are left would report
        // a death.
        if (Kills(result))
            deaths.push_back(CharacterKit::SpecialDeath(AsActor(result.target), attacker, kTypeId, result.visible));
        ApplyResult(result.target, result);
    }
    for (const std::string& line : ResultLines())
        TimedSteps::LogNow(attacker, line);
    // Deaths wait until all results are applied and the lines are logged, so the damage is told
    // before anyone falls.
    for (const DeadInfo& death : deaths)
        QueueDeath(death);
}
