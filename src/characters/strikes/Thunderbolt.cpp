/*
 * Resolves a lightning attack in two stages. Execute gathers the victims, puts fixed damage and
 * then a condition on each through ReceiveHit, and stores the results; Present and the two outcome
 * methods then turn those results into timed steps or direct log lines, and into deaths. Begin has
 * to run before each use, because Execute adds to the result lists and the total without emptying
 * them. ResultLines writes the closing text for both the shown and the unseen path, so the two
 * report the same outcome.
 */
#include "characters/strikes/Thunderbolt.h"

#include "characters/CharacterKit.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/actors/DeadInfo.h"
#include "game/attacks/DamageFormulas.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCommandController.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"

#include <array>
#include <cstdio>

namespace {

constexpr std::int32_t kThunderboltFixedDamageKind = 2;
constexpr std::int32_t kThunderboltConditionDamageKind = 6;
constexpr std::int32_t kThunderboltSkillHitKind = 1;
constexpr std::int32_t kThunderboltSpecialCause = 1;
constexpr std::int32_t kThunderboltChargeEffect = 71; // hatsudoR
constexpr std::int32_t kLightningEffect = 116;
constexpr std::int32_t kThunderSe = 35;
constexpr std::int32_t kPoseMotion = 25;
constexpr std::int32_t kThunderboltScreenBlend = 3;
constexpr float kThunderboltChargeTime = 0.25f;
constexpr float kPoseTime = 0.26666668f;
constexpr float kStruckTime = 0.3f;
constexpr float kResultTime = 0.5666667f;
constexpr float kVictimIdleTime = 0.6f;
constexpr float kThunderboltEndTime = 0.8666667f;

using CharacterKit::AsActor;

// Gives an empty string in place of null, since the result goes straight into a %s.
const char* ThunderboltNameOf(const IGameObj* object) { return object && object->GetName() ? object->GetName() : ""; }

} // namespace

Thunderbolt::Thunderbolt(CDungeonMap* map_, std::int32_t fixed, bool around_, eConditionType condition)
    : CSkillAttack(map_), conditionKind(condition), around(around_)
{
    hitKind = kThunderboltSkillHitKind;
    damageKind = kThunderboltFixedDamageKind;
    fixedDamage = fixed;
}

void Thunderbolt::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CSkillAttack::Begin(attacker_, target_, commands_);
    extraTargets.clear();
    damageResults_.clear();
    conditionResults_.clear();
    totalDamage_ = 0;
}

// Rebuilds the list on each call, so a repeated call does not double the victims. A single bolt
// with no target, or an area bolt with no attacker or map, leaves it empty; Execute then strikes
// nobody and still returns true.
void Thunderbolt::CollectVictims()
{
    extraTargets.clear();
    if (!around) {
        if (target)
            extraTargets.push_back(target);
        return;
    }
    if (!attacker || !map)
        return;
    // Starts out all null, and directions still null are skipped below, so extraTargets receives
    // no null pointer and keeps the direction order.
    std::array<IGameObj*, kDirectionCount> neighbours{};
    map->GetNeighbourOccupants(map->GetCell(attacker->cell.x, attacker->cell.y), neighbours, kGameObjActor);
    for (IGameObj* occupant : neighbours)
        if (occupant)
            extraTargets.push_back(occupant);
}

bool Thunderbolt::Execute()
{
    CollectVictims();
    const DungeonDescription* floor = map ? map->GetDescription() : nullptr;
    Kavra::Random::IKavraRandomGenerator* random = attacker && attacker->run ? attacker->run->random : nullptr;
    for (IGameObj* object : extraTargets) {
        CActor* victim = AsActor(object);
        if (!victim)
            continue;
        const bool rolls = floor && floor->Floor.EnableMiss;
        // Where the floor enables misses, a rate of 0 or less misses outright; otherwise the roll
        // must not exceed the rate, so at 90 a roll of 90 hits and 91 misses. Without a floor
        // description there is no roll, and without a generator a positive rate hits. A miss skips
        // the damage and the condition alike.
        if (rolls && (hitRate <= 0 || (random && hitRate < random->NextIntRange(1, 100))))
            continue;

        DamageContext ctx;
        ctx.InitForSkill(attacker, victim, this);
        // The entry's own settings: hit kind 1, fixed damage to the HP.
        DamageRequest hit = HitRequest(attacker, victim);
        // Invincible brings the loss to 0 but the hit is still delivered, so the condition attempt
        // below follows all the same.
        hit.lost = victim->conditions.IsActive(Invincible)
                       ? 0
                       : Damage::CalcFixedDamage(ctx, static_cast<float>(fixedDamage));
        DamageResult damage;
        // Preset because the roll is already won. It is read again after ReceiveHit, and a result
        // that comes back without a hit stays out of the list and the total.
        damage.hit = 1;
        damage.attackTypeId = kTypeId;
        victim->ReceiveHit(damage, hit);
        std::int32_t own = -1; // this victim's entry among the damage results
        if (damage.hit) {
            own = static_cast<std::int32_t>(damageResults_.size());
            damageResults_.push_back(damage);
            totalDamage_ += damage.lost;
        }

        DamageRequest inflict = HitRequest(attacker, victim);
        inflict.damageKind = kThunderboltConditionDamageKind;
        inflict.stat = 0;
        inflict.conditionKind = conditionKind;
        inflict.turns = -1; // the condition's own length
        DamageResult condition;
        condition.hit = 1;
        condition.attackTypeId = kTypeId;
        victim->ReceiveHit(condition, inflict);
        // A condition that took hold goes to its own list. A converted one is folded into the
        // victim's damage entry instead: 20 from the bolt and 5 converted give one entry of 25,
        // not two lines. If the bolt left no entry, the converted result becomes one itself.
        if (condition.hit && condition.conditionKind >= 0) {
            conditionResults_.push_back(condition);
        } else if (condition.flags & DamageResult::kConverted) {
            if (own >= 0)
                damageResults_[static_cast<std::size_t>(own)].lost += condition.lost;
            else
                damageResults_.push_back(condition);
            totalDamage_ += condition.lost;
        }
    }
    return true;
}

void Thunderbolt::Present()
{
    // The deaths are worked out before the base Present because the loss is compared with the HP
    // as it stands now. Once a hit of 20 had brought 30 HP down to 10, the same test would read 20
    // against 10 and count a survivor as dead.
    std::vector<DeadInfo> deaths;
    for (const DamageResult& result : damageResults_) {
        CActor* victim = AsActor(result.target);
        // A loss equal to the HP is lethal: with 30 HP, losing 30 is recorded as a death and
        // losing 29 is not.
        if (!victim || result.lost < victim->status.hp)
            continue;
        DeadInfo death;
        death.victim = victim;
        death.killer = attacker;
        death.visible = result.visible;
        death.causeKind = kThunderboltSpecialCause;
        death.causeId = kTypeId;
        deaths.push_back(death);
    }
    CSkillAttack::Present();
    // Shown, the death waits for the hit to land; unseen, the hit has already landed.
    for (const DeadInfo& death : deaths) {
        if (visible)
            AppendSkillCallback(death, kResultTime);
        else
            QueueDeath(death);
    }
}

void Thunderbolt::ApplyEffect()
{
    if (!attacker)
        return;
    FaceTarget(attacker, target, true);
    // The damage of the whole group is applied before any condition, the same order the log lines
    // take.
    for (const auto* results : {&damageResults_, &conditionResults_})
        for (const DamageResult& result : *results) {
            FaceTarget(attacker, result.target, true);
            ApplyResult(result.target, result);
        }
    if (IMessageWindow* log = attacker->run ? attacker->run->messages : nullptr)
        for (const auto& [text, quiet] : ResultLines())
            log->AddMessage(text, quiet);
}

// Each step carries its own time: the charge at 0.25, the pose line near 0.27, the victims struck
// at 0.3, results and thunder near 0.57, the closing lines near 0.87. The victims share these
// times, so a group is struck together and not one after another.
void Thunderbolt::PresentAnimated()
{
    if (!attacker || !commands)
        return;
    SoundManager* sound = attacker->run ? attacker->run->sound : nullptr;
    AppendHitEffect(attacker, commands, kThunderboltChargeEffect, kThunderboltChargeTime);
    char pose[128];
    std::snprintf(pose, sizeof pose, "%sは、ふしぎなポーズをとった！", ThunderboltNameOf(attacker));
    AddLogMessage(pose, kPoseTime, 0);
    AddFaceStep(attacker, target, kPoseTime);
    for (const DamageResult& result : damageResults_) {
        IGameObj* victim = result.target;
        AddFaceStep(attacker, victim, kStruckTime);
        if (CActor* actor = AsActor(victim))
            AddDamageStep(actor, kStruckTime);
        AddResultStep(victim, result, kResultTime);
        AddInterruptStep(victim, kResultTime);
        // Only a survivor goes back to idling; a victim whose loss reaches its HP is left to the
        // death that Present adds.
        if (const CActor* actor = AsActor(victim); actor && result.lost < actor->status.hp)
            commands->AddCommand(new CCmdIdleAnim(victim, kVictimIdleTime));
        // Only the lightning picture depends on the victim's tile being visible; the steps above
        // are queued either way.
        if (map && victim && map->IsTileVisible(victim, victim->cell))
            AddStrikeEffect(victim);
    }
    for (const DamageResult& result : conditionResults_) {
        AddFaceStep(attacker, result.target, kStruckTime);
        AddResultStep(result.target, result, kResultTime);
        AddInterruptStep(result.target, kResultTime);
    }
    commands->AddCommand(new CCmdPlaySE(sound, kThunderSe, kResultTime));
    commands->AddCommand(new CCmdPlayAnim(attacker, kPoseMotion, false, 0.0f));
    commands->AddCommand(new CCmdIdleAnim(attacker, kThunderboltEndTime));
    for (auto& [text, quiet] : ResultLines())
        AddLogMessage(std::move(text), kThunderboltEndTime, quiet);
}

// Uses attacker and commands unchecked, so it must be called only after a test like the one that
// opens PresentAnimated.
void Thunderbolt::AddStrikeEffect(IGameObj* victim)
{
    CEffect* effect = attacker->Manager().CreateEffect(kLightningEffect);
    if (!effect)
        return;
    effect->SetCell(victim->cell.x, victim->cell.y);
    effect->SetCentre(50, 0);
    // The 50 added to x matches the centre set above; y gets no offset because the centre's y is
    // 0.
    effect->SetPosition(static_cast<float>(victim->cell.x) * CDungeonMap::kCellSize + 50,
                        static_cast<float>(victim->cell.y) * CDungeonMap::kCellSize);
    effect->SetScale(2.0f, 2.0f);
    effect->blendMode = kThunderboltScreenBlend;
    commands->AddCommand(new CCmdPlayOneShotEffect(effect, 0.0f));
}

std::vector<std::pair<std::string, std::uint8_t>> Thunderbolt::ResultLines() const
{
    std::vector<std::pair<std::string, std::uint8_t>> lines;
    char text[256];
    // Two or more damage lines are flagged quiet and followed by an unflagged average; a single
    // line is unflagged and gets no average.
    const std::uint8_t damageQuiet = damageResults_.size() >= 2 ? 1 : 0;
    for (const DamageResult& result : damageResults_) {
        std::snprintf(text, sizeof text, "%sは%sに%dのダメージをあたえた。", ThunderboltNameOf(attacker), ThunderboltNameOf(result.target),
                      result.lost);
        lines.emplace_back(text, damageQuiet);
    }
    const std::uint8_t conditionQuiet = conditionResults_.size() >= 2 ? 1 : 0;
    // The table entry is itself the format string and takes the victim's name. A kind outside the
    // table leaves this null, and the per-victim condition lines are skipped.
    const char* inflicted = conditionKind >= 0 && conditionKind < static_cast<std::int32_t>(ConditionInflictMessages.size())
                                ? ConditionInflictMessages[static_cast<std::size_t>(conditionKind)]
                                : nullptr;
    for (const DamageResult& result : conditionResults_) {
        if (result.flags & DamageResult::kRedirected)
            lines.emplace_back("呪詛返しが発動した！", conditionQuiet);
        if (inflicted) {
            std::snprintf(text, sizeof text, inflicted, ThunderboltNameOf(result.target));
            lines.emplace_back(text, conditionQuiet);
        }
    }
    if (damageResults_.size() >= 2) {
        // Integer division drops the fraction: losses of 25, 25 and 20 total 70 and show as 23.
        // The size test above also keeps the divisor from being 0.
        std::snprintf(text, sizeof text, "平均%dのダメージをあたえた。",
                      totalDamage_ / static_cast<std::int32_t>(damageResults_.size()));
        lines.emplace_back(text, 0);
    }
    if (conditionResults_.size() >= 2 && conditionKind < static_cast<std::int32_t>(ConditionGroupMessages.size()))
        if (const char* group = ConditionGroupMessages[static_cast<std::size_t>(conditionKind)])
            lines.emplace_back(group, 0);
    return lines;
}
