/*
 * Walks a straight line of cells away from the attacker, damages the living actors on it, then
 * shows the ray and knocks the victims back. Execute picks the victims and deals the damage;
 * Present works from what Execute left in direction_, extraTargets and results_, so it has to run
 * second. Victims in view get their result when the ray ends, the others at once. With an attacker
 * set, both the shown and the unseen way through Present finish in QueueBlowOut, which turns the
 * recorded hits into a separate action on the run's queue.
 */
#include "bosses/FrozenRay.h"

#include "bosses/BossCirno.h"
#include "characters/CharacterKit.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapGeometry.h"
#include "game/actions/CActionManager.h"
#include "game/actions/items/CBlowOutAction.h"
#include "game/actors/CActor.h"
#include "game/attacks/DamageContext.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/ObjectCall.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCmdWait.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"

#include <array>
#include <numbers>

namespace {

constexpr std::int32_t kRayEffect = 258;
constexpr std::int32_t kGlowEffect = 259;
constexpr std::int32_t kFrozenRayHitEffect = 184;
constexpr std::int32_t kRaySe = 144;
constexpr std::int32_t kFrozenRayHitSe = 143;
constexpr std::int32_t kFrozenRayScreenBlend = 3;
// Fire, hold, flinch and end are moments counted from the start of the move, but kFrozenRaySettle
// is a length added to kEnd: the closing wait is set for 2.33 + 0.53, about 2.87.
constexpr float kFire = 0.2f;
constexpr float kFrozenRayHoldRow = 0.3f;
constexpr float kFlinch = 0.33333334f;
constexpr float kEnd = 2.3333334f;
constexpr float kFrozenRaySettle = 0.53333336f;
constexpr float kFrozenRayTargetRise = 85.0f;
// Where the ray leaves her, by direction (north first, clockwise).
constexpr std::array<FloatPoint, 8> kMuzzle = {{
    {0, -114}, {45, -112}, {58, -66}, {50, -34}, {0, -26}, {-43, -35}, {-53, -66}, {-42, -112},
}};

using CharacterKit::AsActor;

} // namespace

FrozenRay::FrozenRay(CDungeonMap* map) : CAttackMethod(map)
{
    // Two of these are read again below: reach bounds the walk in CollectTargets, and hitKind is
    // also given to the blow-out's collisions, so a change here carries over to both.
    hitKind = 1;
    damageKind = 1;
    rangeType = 1;
    reach = 10;
    choiceWeight = 20;
}

std::vector<IGameObj*> FrozenRay::CollectTargets(std::int32_t& direction) const
{
    std::vector<IGameObj*> found;
    direction = 0;
    if (!attacker || !target || !map)
        return found;
    // The line has only eight possible directions, so the target itself can be missed: at an
    // offset of (5, 1) none of them leads through its cell, and only actors standing on the chosen
    // line are hit.
    direction = VectorToDirection(static_cast<float>(target->cell.x - attacker->cell.x),
                                  static_cast<float>(target->cell.y - attacker->cell.y));
    // The ray crosses walls: only the floor's edge stops it.
    const CCell* cell = map->GetCell(attacker->cell.x, attacker->cell.y);
    // The step comes before the look at the cell, so her own cell is not searched and a reach of
    // 10 covers the ten cells beyond it, nearest first.
    for (std::int32_t step = 0; cell && step < reach; ++step) {
        cell = cell->Neighbours[static_cast<std::size_t>(direction)];
        if (!cell)
            break;
        // An actor at 0 HP is left out, and neither it nor a living one stops the ray.
        CActor* actor = AsActor(cell->Occupant(kGameObjActor));
        if (actor && actor->status.hp > 0)
            found.push_back(actor);
    }
    return found;
}

bool FrozenRay::Execute()
{
    extraTargets = CollectTargets(direction_);
    // Cleared before the early return, so that a ray that hits nobody does not leave the previous
    // hits for Present to show and blow back.
    results_.clear();
    if (!attacker || extraTargets.empty())
        return false;
    for (IGameObj* object : extraTargets) {
        CActor* victim = AsActor(object);
        DamageContext ctx;
        ctx.InitForSkill(attacker, victim, this);
        // Invincible makes the amount 0, and doubling for Float keeps it 0; otherwise a calculated
        // 30 becomes 60 on a floating victim. The invincible victim still gets a result, so it
        // takes part in the presentation.
        std::int32_t amount = victim->conditions.IsActive(Invincible) ? 0 : Damage::CalcSkillDamage(ctx);
        if (victim->conditions.IsActive(Float))
            amount *= 2;
        DamageRequest request = HitRequest(attacker, victim);
        request.lost = amount;
        DamageResult result;
        result.hit = 1;
        result.attackTypeId = kTypeId;
        // Visibility is recorded per victim at the moment of the hit; Present later chooses
        // between a timed and an immediate result by it.
        result.visible = map && map->IsTileVisible(victim, victim->cell) ? 1 : 0;
        victim->ReceiveHit(result, request);
        results_.push_back(result);
    }
    return true;
}

void FrozenRay::Present()
{
    if (!attacker)
        return;
    // Without a viewer or a command list nothing can be timed, so the results take effect now; the
    // blow-out is still queued because it is part of the attack, not of the show.
    if (!visibleToPlayer || !commands) {
        for (const DamageResult& result : results_)
            ApplyResult(result.target, result);
        QueueBlowOut();
        return;
    }
    CGameObjManager& objects = attacker->Manager();
    SoundManager* sound = BossCirno::SoundOf(attacker);
    for (IGameObj* object : extraTargets) {
        commands->AddCommand(new CCmdIdleAnim(object, 0));
        AddInterruptStep(object, 0);
    }
    BossCirno::SetRayRows(*attacker, direction_);
    commands->AddCommand(new CCmdCallFunction(BossCirno::FocusCameraOn(map, attacker), 0));
    commands->AddCommand(new CCmdSystemVoice(attacker, 0, 0, false, false, sound));
    commands->AddCommand(new CCmdPlayAnim(attacker, kMotionSecondStrike, false, 0));
    // The second motion starts at 0.3, so the ray, fired at 0.2, leaves her during the first one.
    commands->AddCommand(new CCmdPlayAnim(attacker, kMotionSecondStrike + 1, false, kFrozenRayHoldRow));

    const std::size_t d = static_cast<std::size_t>(direction_ & 7);
    // For the three directions that point up the screen the effects join the sorted layer, with
    // their cell set one row above hers; for the other five they go above that layer.
    const bool upward = d == 0 || d == 1 || d == 7;
    const FloatPoint at{attacker->position.x + kMuzzle[d].x, attacker->position.y + kMuzzle[d].y};
    // Returns null, with no command added, when the effect cannot be created; both callers test
    // for that before adjusting it further.
    auto place = [&](std::int32_t effectId, float sx, float sy) {
        CEffect* effect = objects.CreateEffect(effectId);
        if (!effect)
            return effect;
        effect->SetScale(sx, sy);
        effect->SetPriority(upward ? kPrioritySorted : kPriorityAboveSorted);
        effect->SetCell(attacker->cell.x, attacker->cell.y - 1);
        effect->position = at;
        commands->AddCommand(new CCmdPlayOneShotEffect(effect, kFire));
        return effect;
    };
    if (CEffect* ray = place(kRayEffect, 8.0f, 2.5f)) {
        ray->SetAnchor(0.7265625f, 0.5f);
        // Direction 0 gives pi/2, and each further eighth of a turn adds pi/4, so direction 2
        // gives pi.
        ray->rotation = std::numbers::pi_v<float> / 2 + static_cast<float>(d) * std::numbers::pi_v<float> / 4;
    }
    if (CEffect* glow = place(kGlowEffect, 10.0f, 10.0f))
        glow->blendMode = kFrozenRayScreenBlend;
    commands->AddCommand(new CCmdPlaySE(sound, kRaySe, kFire));
    commands->AddCommand(new CCmdIdleAnim(attacker, kEnd));

    bool anySeen = false;
    if (map && map->Leader)
        commands->AddCommand(new CCmdCallFunction(BossCirno::FocusCameraOn(map, map->Leader), kEnd));
    for (const DamageResult& result : results_) {
        CActor* victim = AsActor(result.target);
        // A victim out of view gets no flinch, effect or sound, and its result does not wait for
        // the ray to end.
        if (!result.visible || !victim) {
            ApplyResult(result.target, result);
            continue;
        }
        anySeen = true;
        commands->AddCommand(new CCmdDamageAnim(victim, false, kFlinch));
        if (CEffect* hit = HitSteps::CreateCellEffect(objects, kFrozenRayHitEffect, victim->cell, {1.8f, 1.8f}, {50, 50})) {
            hit->position = {victim->position.x, victim->position.y - kFrozenRayTargetRise};
            commands->AddCommand(new CCmdPlayOneShotEffect(hit, kEnd));
        }
        commands->AddCommand(new CCmdSystemVoice(victim, 1, kEnd, false, false, BossCirno::SoundOf(victim)));
        commands->AddCommand(new CCmdPlaySE(sound, kFrozenRayHitSe, kEnd));
        AddResultStep(victim, result, kEnd);
    }
    // The pause lets the hits at kEnd play out; if no victim was in view there is nothing to wait
    // for.
    if (anySeen)
        commands->AddCommand(new CCmdWait(true, kEnd + kFrozenRaySettle));
    QueueBlowOut();
}

void FrozenRay::QueueBlowOut()
{
    CActionManager* queue = attacker && attacker->run ? attacker->run->actionQueue : nullptr;
    std::vector<IGameObj*> blown;
    // The damage does not matter here: a victim that lost 0 HP, or one the ray brought down, is
    // blown back as well.
    for (const DamageResult& result : results_)
        if (result.target)
            blown.push_back(result.target);
    if (!queue || blown.empty())
        return;
    // Its own action after the ray: a stop against terrain hurts, the deaths it causes are the ray's.
    auto* action = new CBlowOutAction(attacker, attacker->cell, blown, false);
    action->maxDistance = kBlowCells;
    action->collisionHitKind = hitKind;
    action->collisionTypeId = static_cast<std::int16_t>(kTypeId);
    action->keepWallHit = true;
    action->scatterAbilities = true; // a player the ray drives into something loses abilities
    queue->PushAction(action);
}
