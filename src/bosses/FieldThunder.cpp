/*
 * Decides a whole volley of thunderbolts in advance, then either plays it or applies it at once.
 * Execute gives each bolt a cell in boltCells_ and, where it is aimed at a party member, adds a
 * result to his record in victims_. PresentAnimated turns both into timed commands, while
 * ApplyEffect deals the results immediately for an unseen action. Result times count from the
 * first bolt, and PresentAnimated adds the charge time to them. Begin has to run before each use,
 * since a bolt that falls nowhere leaves its cell untouched.
 */
#include "bosses/FieldThunder.h"

#include "bosses/BossTenshi.h"
#include "bosses/BossTenshiSteps.h"
#include "characters/CharacterKit.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/attacks/DamageContext.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/ObjectCall.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdShakeCamera.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/turns/HitSteps.h"

#include <string>

namespace {

constexpr std::int32_t kFieldThunderAnywhere = 5;
constexpr std::int32_t kAimedPercent = 20;
constexpr std::int32_t kBoltEffect = 217; // Iku_thunder
constexpr std::int32_t kBoltSe = 35;
constexpr std::int32_t kFieldThunderAboveSorted = 2;
constexpr std::int32_t kThunderCause = 14;
constexpr float kChargeTime = 0.7f;
constexpr float kEndTime = 1.9000001f;
constexpr float kFieldThunderShakeStrength = 80, kFieldThunderShakeLength = 0.36f;

std::string HitLine(const ThunderVictim& victim, std::int32_t amount)
{
    const char* name = victim.actor->GetName();
    // A missing name becomes an empty text, because a null pointer must not reach %s.
    return TimedSteps::Format("%sは%dのダメージをうけた", name ? name : "", amount);
}

std::string TotalLine(const ThunderVictim& victim)
{
    const char* name = victim.actor->GetName();
    return TimedSteps::Format("%sは合計%dのダメージをうけた", name ? name : "", victim.total);
}

} // namespace

FieldThunder::FieldThunder(CDungeonMap* map_) : BossTenshiMove(map_)
{
    rangeType = kFieldThunderAnywhere;
    choiceWeight = 0;
    power = 10;
}

void FieldThunder::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CSkillAttack::Begin(attacker_, target_, commands_);
    // kNoCell stands for a bolt that falls nowhere; PresentAnimated skips such entries.
    boltCells_.fill(kNoCell);
    victims_.clear();
}

void FieldThunder::CollectTargets()
{
    // The base fills extraTargets, which stays whole so that others can still be aimed at;
    // victims_ holds just the player and friends among them, the ones who can be hurt.
    CSkillAttack::CollectTargets();
    victims_.clear();
    for (IGameObj* object : extraTargets) {
        CActor* actor = CharacterKit::AsActor(object);
        if (!actor || (actor->status.category != kActorPlayer && actor->status.category != kActorFriend))
            continue;
        ThunderVictim victim;
        victim.actor = actor;
        victim.visible = map && map->IsTileVisible(actor, actor->cell);
        victims_.push_back(std::move(victim));
    }
}

// Null means the actor is not in the party's records. The pointer leads into victims_, so it must
// not be kept across a call that refills or clears that vector.
ThunderVictim* FieldThunder::RecordOf(const IGameObj* actor)
{
    for (ThunderVictim& victim : victims_)
        if (victim.actor == actor)
            return &victim;
    return nullptr;
}

bool FieldThunder::Execute()
{
    CollectTargets();
    Kavra::Random::IKavraRandomGenerator* random = Random();
    // Still true when nothing can be decided; the cells then stay at kNoCell and the records
    // empty.
    if (!attacker || !random || !map)
        return true;
    for (std::int32_t i = 0; i < kBolts; ++i) {
        const float time = kBoltGap * static_cast<float>(i);
        GridPoint& cell = boltCells_[static_cast<std::size_t>(i)];
        // Rolls of 1 to 20 aim the bolt, 21 to 100 scatter it. A scattered bolt is only for show:
        // it makes no result, even when it lands on somebody's cell.
        if (random->NextIntRange(1, 100) > kAimedPercent) {
            const std::int32_t dx = random->NextIntRange(-5, 5);
            const std::int32_t dy = random->NextIntRange(-3, 1);
            // With the leader at (20, 10) the bolt lands within x 15 to 25 and y 7 to 11. Without
            // a leader the cell stays kNoCell, though both offsets have been drawn.
            if (map->Leader)
                cell = {map->Leader->cell.x + dx, map->Leader->cell.y + dy};
            continue;
        }
        // An aimed bolt needs someone to aim at: with nobody collected it falls nowhere.
        if (extraTargets.empty())
            continue;
        // The range includes its upper end, hence the last index and not the size.
        const std::int32_t last = static_cast<std::int32_t>(extraTargets.size()) - 1;
        CActor* picked = CharacterKit::AsActor(extraTargets[static_cast<std::size_t>(random->NextIntRange(0, last))]);
        if (!picked)
            continue;
        cell = picked->cell;
        std::int32_t amount = 0;
        // Under Invincible the amount stays 0, but the strike is still recorded and counts as a
        // hit, so the victim gets his motion later.
        if (!picked->conditions.IsActive(Invincible)) {
            DamageContext ctx;
            ctx.InitForSkill(attacker, picked, this);
            amount = Damage::CalcFixedDamage(ctx, power);
        }
        ThunderVictim* victim = RecordOf(picked);
        if (!victim)
            continue; // only the party takes the thunder: an enemy's cell is merely struck
        DamageResult result = BossTenshiSteps::Strike(*attacker, *picked, amount, kTypeId);
        result.time = time;
        // Adds what the result says was lost, not the amount passed in, so the total agrees with
        // the single results.
        victim->total += result.lost;
        if (!victim->hit) {
            victim->hit = true;
            // Bolts are handled in rising time, so the first one recorded is the earliest and sets
            // the moment of the single hurt motion.
            victim->firstHit = time;
        }
        victim->results.push_back(result);
    }
    return true;
}

DeadInfo FieldThunder::Death(const ThunderVictim& victim, float time) const
{
    return CharacterKit::SpecialDeath(victim.actor, nullptr, kTypeId, victim.visible ? 1 : 0, time, kThunderCause);
}

void FieldThunder::AddGaugeStep(bool charge, float time)
{
    if (!commands || !map || !attacker)
        return;
    // The boss is held by handle and his behaviour is looked up when the step runs. If the actor
    // or a BossTenshi behaviour is not found then, the step does nothing.
    auto* call = new ObjectCall(GameObjHandle(&map->Host(), attacker), {}, [charge](IGameObj* boss, IGameObj*) {
        CActor* actor = CharacterKit::AsActor(boss);
        auto* tenshi = actor ? dynamic_cast<BossTenshi*>(actor->GetBehaviour()) : nullptr;
        if (tenshi && charge)
            tenshi->ChargeGauge();
        else if (tenshi)
            tenshi->ReleaseGauge();
    });
    commands->AddCommand(new CCmdCallFunction(call, time));
}

void FieldThunder::PresentAnimated()
{
    if (!attacker || !commands || !map)
        return;
    CActor& boss = *attacker;
    SoundManager* sound = Sound();
    ICameraControl* camera = Camera();
    Kavra::Random::IKavraRandomGenerator* random = Random();

    AddGaugeStep(true, 0);
    for (std::int32_t i = 0; i < kBolts; ++i) {
        const GridPoint cell = boltCells_[static_cast<std::size_t>(i)];
        if (cell.x == kNoCell.x && cell.y == kNoCell.y)
            continue;
        // The time comes from the bolt's index, so a skipped bolt leaves a gap and does not pull
        // the later ones forward. It matches result.time plus the charge time used below, which
        // makes damage land together with its bolt.
        const float time = kChargeTime + kBoltGap * static_cast<float>(i);
        if (CEffect* bolt = BossTenshiSteps::CellEffect(boss, kBoltEffect, cell, {50, 75}, {3.5f, 3.7f}, kFieldThunderAboveSorted)) {
            bolt->SetAnchor(0.5f, 0.75f);
            commands->AddCommand(new CCmdPlayOneShotEffect(bolt, time));
        }
        commands->AddCommand(new CCmdPlaySE(sound, kBoltSe, time));
        // The random draw only varies the camera shake; without a generator it takes 4 cycles.
        const std::int32_t cycles = random ? random->NextIntRange(4, 5) : 4;
        commands->AddCommand(new CCmdShakeCamera(camera, kFieldThunderShakeStrength, kFieldThunderShakeLength, cycles, time));
    }
    for (const ThunderVictim& victim : victims_) {
        // With two or more hits the single lines are logged in another style and a total follows
        // at kEndTime: three hits of 10 end with a line of 30.
        const bool several = victim.results.size() >= 2;
        std::int32_t running = 0;
        bool dead = false;
        for (const DamageResult& result : victim.results) {
            const float time = result.time + kChargeTime;
            AddResultStep(victim.actor, result, time);
            AddInterruptStep(victim.actor, kChargeTime);
            if (result.lost > 0)
                AddLogMessage(HitLine(victim, result.lost), time,
                              several ? 1 : 0);
            running += result.lost;
            // HP has not dropped yet while the list is built, so the losses are summed by hand.
            // With 25 HP and three hits of 10, 15 and then 5 are left, and the third hit brings
            // the death. The flag keeps later hits from adding a second one.
            if (!dead && victim.actor->status.hp - running < 1) {
                dead = true;
                AppendSkillCallback(Death(victim, time), time);
            }
        }
        // Tests for a hit and not for a loss, so a strike of 0 also plays the motion. The return
        // to idle is left out for someone who dies in the volley.
        if (victim.hit) {
            AddDamageStep(victim.actor, victim.firstHit + kChargeTime);
            if (!dead)
                commands->AddCommand(new CCmdIdleAnim(victim.actor, kEndTime));
        }
        if (victim.total > 0 && several)
            AddLogMessage(TotalLine(victim), kEndTime, 0);
    }
    // Pairs with the charge queued at 0; both lie behind the same early return, so the gauge is
    // not charged without a release being queued.
    AddGaugeStep(false, kEndTime);
}

void FieldThunder::ApplyEffect()
{
    // Unseen, the action plays no list: everything happens now, in the hits' order.
    for (const ThunderVictim& victim : victims_) {
        const bool several = victim.results.size() >= 2;
        for (const DamageResult& result : victim.results) {
            // HP is live here, as each result is applied before the next is looked at. A victim
            // already at 0 takes none of his remaining hits, and his death is not queued again.
            if (victim.actor->status.hp == 0)
                break;
            ApplyResult(victim.actor, result);
            if (result.lost > 0)
                TimedSteps::LogNow(attacker, HitLine(victim, result.lost), several ? 1 : 0);
            if (victim.actor->status.hp < 1)
                QueueDeath(Death(victim, result.time));
        }
        if (victim.total > 0)
            TimedSteps::LogNow(attacker, TotalLine(victim));
    }
}
