/*
 * Springs a mine that hits the victim and the actors on the neighbouring cells, then clears those
 * cells. Trigger calls Explode, which queues the falling mines if the scene is visible, runs
 * HitVictim for the centre and each neighbour, and queues BlastCell for the end of the scene.
 * HitVictim works out its hit at once but queues the loss of health, so later decisions there use
 * predicted health. The start time t and the end time are passed through all of it.
 */
#include "items/traps/CLandMineTrap.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapTypes.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/actors/CounterCondition.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/actors/DeadInfo.h"
#include "game/attacks/DamageContext.h"
#include "game/attacks/DamageFormulas.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/objects/CEffect.h"
#include "game/actors/ITurnHooks.h"
#include "items/ItemKindTexts.h"
#include "items/traps/TrapScene.h"

namespace {

constexpr std::int32_t kMine = 296, kBurst = 13, kBlaze = 49;
constexpr std::int32_t kDeathHitKind = 7, kDeathDamage = 4, kHpStat = 1, kAttackTypeId = 264;
constexpr float kSceneLength = 2.1333f;
constexpr float kMineScale = 1.328125f, kMineFlight = 0.2333f;

// The three points are offsets from the victim's position, and the index in kPaths also sets the
// mine's delay.
struct MinePath {
    FloatPoint start, arrival, burst;
};
// One small mine per direction, in direction order.
constexpr MinePath kPaths[8] = {
    {{0, -530}, {0, -111}, {0, -111.1f}},
    {{725, -530}, {43.2f, -111.1f}, {43.2f, -111.1f}},
    {{725, -85}, {43.2f, -85}, {43.2f, -85}},
    {{725, 360}, {43.2f, -58.9f}, {43.2f, -58.9f}},
    {{0, 360}, {0, -58.9f}, {0, -58.9f}},
    {{-725, 360}, {-43.2f, -58.9f}, {-43.2f, -58.9f}},
    {{-725, -85}, {-43.2f, -85}, {-43.2f, -85}},
    {{-725, -530}, {-43.2f, -111.1f}, {-43.2f, -111.1f}},
};

FloatPoint At(const CActor& victim, FloatPoint offset)
{
    return {victim.position.x + offset.x, victim.position.y + offset.y};
}

CActor* ActorOn(const CCell* cell)
{
    // The type is checked again before the cast, so an occupant of another type yields null.
    IGameObj* occupant = cell ? cell->Occupant(kGameObjActor) : nullptr;
    return occupant && occupant->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(occupant) : nullptr;
}

// A plain function for NewRunnableFunctoin to wrap, so that the blast can be queued with its map
// and cell.
void BlastAround(CDungeonMap* map, GridPoint cell) { CLandMineTrap::BlastCell(map, cell); }

} // namespace

bool CLandMineTrap::Trigger(CCommandController* commands, CActor* actor)
{
    if (!commands || !actor)
        return true;
    QueueCaughtMessage(commands, actor);
    Explode(actor, 0, commands);
    QueueBreak(commands);
    return true;
}

void CLandMineTrap::Explode(CActor* victim, float t, CCommandController* commands)
{
    TrapScene scene(*commands, *victim);
    // When nothing is visible the end stays at t, so the blasts and the closing line do not wait
    // for a scene.
    float end = t;
    if (scene.Visible()) {
        scene.Sound(TrapScene::kCaughtSound, t);
        for (std::int32_t i = 0; i < 8; ++i) {
            // Mines start 0.1 apart and fly 0.2333: with t = 0 the last one, i = 7, starts at 0.7
            // and lands at 0.9333.
            const float from = t + 0.1f * static_cast<float>(i), lands = from + kMineFlight;
            CEffect* mine = scene.Effect(kMine, kPaths[i].start, {kMineScale, kMineScale});
            scene.Shown(mine, from, lands);
            // Each mine is frozen on a different picture: mine 3 stays on moment 0.1 for its whole
            // flight.
            scene.Hold(mine, static_cast<float>(i) / 30.0f, from); // after its start, which rewinds it
            if (mine)
                commands->AddCommand(
                    new CCmdMoveLocation(mine, At(*victim, kPaths[i].start), At(*victim, kPaths[i].arrival), from, lands));
            scene.OneShot(scene.Effect(kBurst, kPaths[i].burst, {2.5f, 2.5f}), lands);
            PlaySoundAndShake(scene, 12, 50, 0.4f, 4, lands);
        }
        CEffect* large = scene.Effect(kMine, {30.6f, -695}, {3, 3});
        if (large)
            large->rotation = 0.10333f;
        // The large mine falls until t + 1.1, and the blaze and the strong shake follow at t +
        // 1.1333.
        scene.Shown(large, t + 0.7667f, t + 1.1f);
        scene.Hold(large, 0, t + 0.7667f);
        if (large)
            commands->AddCommand(new CCmdMoveLocation(large, At(*victim, {30.6f, -695}), At(*victim, {30.6f, -170}),
                                                      t + 0.7667f, t + 1.1f));
        scene.Sound(29, t + 0.7667f);
        if (CEffect* blaze = scene.Effect(kBlaze, {0, -85}, {5, 5})) {
            blaze->SetAnchor(0.5f, 0.7140625f);
            scene.OneShot(blaze, t + 1.1333f);
        }
        PlaySoundAndShake(scene, 18, 200, 0.5f, 4, t + 1.1333f);
        end = t + kSceneLength;
    }
    CDungeonMap* map = scene.Map();
    // With no map or cell nobody is hit and nothing is cleared, but the closing line is still
    // logged.
    const CCell* centre = map ? map->GetCell(victim->cell.x, victim->cell.y) : nullptr;
    if (centre) {
        // The victim first; then whoever stands around, and each neighbouring cell is blasted.
        HitVictim(victim, t, end, commands);
        for (std::size_t d = 0; d < kDirectionCount; ++d) {
            const CCell* next = centre->Neighbours[d];
            if (!next)
                continue;
            if (CActor* other = ActorOn(next))
                HitVictim(other, t, end, commands);
            // The blast waits for the end so that items and walls stay in place during the scene.
            // It runs on neighbours only, never on the victim's own cell.
            commands->AddCommand(
                new CCmdCallFunction(NewRunnableFunctoin(&BlastAround, map, GridPoint{next->X, next->Y}), end));
        }
    }
    scene.Log(FormatLine("%sは、爆発した！", victim->GetName()), end);
}

void CLandMineTrap::HitVictim(CActor* victim, float t, float T, CCommandController* commands)
{
    if (!victim || !commands)
        return;
    TrapScene scene(*commands, *victim);
    // The player's blast goes to the counter-curse holder, once and by the trap itself.
    if (victim->status.category == kActorPlayer && CurseReflectionTarget && CurseReflectionTarget != victim) {
        // The swap comes before the request is built, so invincibility, damage, motion and death
        // below all concern the holder. HitVictim is not called again, so the hit cannot be passed
        // on a second time.
        scene.Log("呪詛返しが発動した！", T);
        victim = CurseReflectionTarget;
    }
    DamageRequest request;
    request.target = victim;
    request.hitKind = kDeathHitKind;
    request.damageKind = kDeathDamage;
    request.stat = kHpStat;
    // An invincible victim skips only the damage calculation; the request still goes through
    // ReceiveHit.
    if (!victim->conditions.IsActive(Invincible)) {
        DamageContext context;
        context.InitForItem(nullptr, victim, this);
        request.lost = Damage::CalcDeathDamage(context);
    }
    DamageResult result;
    result.hit = 1;
    result.attackTypeId = kAttackTypeId;
    result.time = t;
    // ReceiveHit can change the result: hit may come back as 0, which ends the work here, and the
    // loss is read from it below.
    victim->ReceiveHit(result, request);
    if (!result.hit)
        return;
    // The loss is applied by a queued step, so hp still holds the old value: 12 with a loss of 12
    // gives 0 and counts as a death.
    const std::int32_t remaining = victim->status.hp - result.lost;
    // A new scene is needed because the victim may have been swapped since the first was made.
    TrapScene own(*commands, *victim);
    const bool seen = own.Visible();
    if (seen) {
        own.DamageMotion(t);
        commands->AddCommand(new CCmdSystemVoice(victim, 1, t));
        // Only a survivor goes back to idling at the end of the scene.
        if (remaining > 0)
            own.Idle(T);
    }
    own.Call(victim, &CActor::ApplyHitResult, t, result);
    // The death is recorded now, ahead of the queued loss, and only if the run has a turn handler
    // to take it.
    if (remaining <= 0 && victim->run && victim->run->turns) {
        DeadInfo death;
        death.victim = victim;
        death.time = 0;
        death.visible = seen ? 1 : 0;
        death.causeKind = kDeathHitKind;
        death.causeId = kCauseBase;
        death.givesExperience = 0;
        death.certain = 0;
        victim->run->turns->AddDeadInfo(death);
    }
}

void CLandMineTrap::BlastCell(CDungeonMap* map, GridPoint at)
{
    CCell* cell = map ? map->GetCell(at.x, at.y) : nullptr;
    if (!cell)
        return;
    if (IGameObj* item = cell->Occupant(kGameObjItem))
        map->DestroyItem(item);
    // Only floor kind 0 has its walls opened; the item above goes on any kind.
    if (map->FloorKind == 0)
        map->DigAcross(cell, 0, 0);
}

void CLandMineTrap::PlaySoundAndShake(const TrapScene& scene, std::int32_t se, float amplitude, float duration,
                                      std::int32_t swings, float at)
{
    scene.Sound(se, at);
    scene.Shake(amplitude, duration, swings, at);
}
