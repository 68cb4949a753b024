/*
 * Sends the user in a straight line up to the next wall, hitting each actor on the way, then sets
 * her down at the far end. CanChoose tests whether a living party member is in reach; Execute
 * fixes the direction, the landing cell and the victims. Those three are shared by everything that
 * follows, so Execute must have succeeded before either presentation runs. PresentAnimated spreads
 * the dive over timed steps that call HitVictims and Land at the impact, while ApplyEffect calls
 * the two at once.
 */
#include "characters/archers/NuclearDive.h"

#include "characters/CharacterKit.h"
#include "characters/archers/NuclearRunaway.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/IMapCameraView.h"
#include "dungeon/map/MapGeometry.h"
#include "dungeon/map/MapTypes.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/ObjectCall.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSetVisibility.h"
#include "game/commands/CCmdShakeCamera.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"

#include <cmath>
#include <numbers>

namespace {

constexpr std::int32_t kDiveReach = 10;
// The timeline is counted in thirtieths of a second: step 14 falls at about 0.47 seconds and the
// impact at step 50 at about 1.67.
constexpr float kNuclearDiveFrame = 1.0f / 30.0f;
constexpr std::int32_t kNuclearDiveCastEffect = 71;
constexpr std::int32_t kDiveEffect = 34;
constexpr std::int32_t kNuclearDiveImpactEffect = 184;
constexpr std::int32_t kNuclearDiveScreenBlend = 3;
constexpr std::int32_t kChargeSe = 120, kRoarSe = 121, kImpactSe = 158;
constexpr float kLossFactor = 1.25f;
constexpr std::int32_t kLandingRadius = 3;
const char* const kNuclearDiveCastLine = "%sの核熱「核反応制御不能ダイブ」！";

// Where the dive's streak starts and ends inside a cell, by dive direction (N, NE, ... NW).
constexpr FloatPoint kStreakOffset[8] = {
    {40, 200}, {-100, 140}, {-140, 0}, {-80, -120}, {60, -180}, {180, -120}, {240, 0}, {180, 140},
};

bool IsWall(const CCell* cell) { return cell->Type == eCellType::Wall || cell->Type == eCellType::HardWall; }

// The offset is added to the cell's upper left corner and may lead outside the cell: cell (3, 2)
// with the offset (40, 200) gives (340, 400).
FloatPoint CellCorner(GridPoint cell, FloatPoint offset)
{
    return {static_cast<float>(cell.x) * 100 + offset.x, static_cast<float>(cell.y) * 100 + offset.y};
}

// Does nothing without a floor, a camera view or an object, so the queued camera steps can pass on
// whatever they are given.
void FollowWithCamera(CDungeonMap* floor, const IGameObj* object)
{
    if (floor && floor->GetCameraView() && object)
        floor->GetCameraView()->SetFollowTarget(object->GetId());
}

} // namespace

NuclearDive::NuclearDive(CDungeonMap* map_) : CSkillAttack(map_)
{
    choiceWeight = 10;
    rangeType = 1;
    reach = kDiveReach;
}

// The leader comes before the partners, and Execute relies on that order when it takes the first
// member in reach as its aim.
std::vector<CActor*> NuclearDive::Party(bool livingOnly) const
{
    std::vector<CActor*> party;
    const CDungeonMap* floor = map;
    if (!floor)
        return party;
    const auto add = [&](IGameObj* member) {
        CActor* actor = CharacterKit::AsActor(member);
        if (actor && (!livingOnly || actor->status.hp != 0))
            party.push_back(actor);
    };
    add(floor->Leader);
    for (std::int32_t i = 0; i < floor->PartnerCount; ++i)
        add(floor->Partners[static_cast<std::size_t>(i)]);
    return party;
}

// Inside a room only membership of the same room counts, however far apart the two stand; outside
// rooms, where the index is -1, the sight range of ten cells decides. The map must not be null,
// which both callers check first.
bool NuclearDive::InReach(const CActor& user, const CActor& member) const
{
    const std::int32_t room = map->GetRoomIndexAt(user.cell.x, user.cell.y);
    if (room != -1)
        return map->GetRoomIndexAt(member.cell.x, member.cell.y) == room;
    return map->IsInSightRange(user.cell, member.cell, kDiveReach);
}

bool NuclearDive::CanChoose(IGameObj* owner) const
{
    const CActor* user = CharacterKit::AsActor(owner);
    if (!user || !map)
        return false;
    for (const CActor* member : Party(true))
        if (InReach(*user, *member))
            return true;
    return false;
}

bool NuclearDive::Execute()
{
    // Emptied before any early return, so a failed dive leaves no victims of an earlier one
    // behind.
    extraTargets.clear();
    victimIds_.clear();
    if (!attacker || !map)
        return false;
    // The aim only gives the direction. The dive does not stop at that member, and who is hit
    // depends on the line alone.
    const CActor* aim = nullptr;
    for (const CActor* member : Party(false))
        if (InReach(*attacker, *member)) {
            aim = member;
            break;
        }
    if (!aim)
        return false;
    direction = VectorToDirection(static_cast<float>(aim->cell.x - attacker->cell.x),
                                  static_cast<float>(aim->cell.y - attacker->cell.y));
    // A wall right in front leaves her where she is (never the map's corner).
    landing = attacker->cell;
    const std::size_t step = static_cast<std::size_t>(direction);
    const CCell* cell = map->GetCell(attacker->cell.x, attacker->cell.y);
    // The walk goes on to the last cell before a wall or the map's end, past the aim and without
    // regard to the reach of ten. With a wall on the sixth cell ahead, she lands on the fifth.
    for (cell = cell ? cell->Neighbours[step] : nullptr; cell && !IsWall(cell); cell = cell->Neighbours[step]) {
        landing = {cell->X, cell->Y};
        // No side is checked: any actor on the line becomes a victim, the user's allies included.
        if (IGameObj* victim = cell->Occupant(kGameObjActor)) {
            extraTargets.push_back(victim);
            // The pointers serve the effects built right away; the ids serve HitVictims, which may
            // run much later.
            victimIds_.push_back(victim->GetId());
        }
    }
    return true;
}

void NuclearDive::HitVictims()
{
    if (!attacker || !map)
        return;
    for (std::int32_t id : victimIds_) {
        // Looked up again by id, because a victim can be gone by the time the impact step runs; it
        // is then skipped.
        CActor* victim = CharacterKit::AsActor(map->Host().FindObject(id));
        if (!victim)
            continue;
        DamageContext ctx;
        ctx.InitForSkill(attacker, victim, this);
        // Fixed power and no critical chance, so the result does not vary through either.
        ctx.power = 1.0f;
        ctx.criticalChance = 0;
        DamageRequest request;
        request.source = attacker;
        request.target = victim;
        request.hitKind = 1;
        request.damageKind = 0;
        request.stat = 1;
        // An Invincible victim still receives the hit, but with 0 damage, and the factor below
        // leaves 0 as it is.
        request.lost = victim->conditions.IsActive(Invincible) ? 0 : Damage::CalcAttackDamage(ctx);
        DamageResult result;
        result.hit = 1;
        result.attackTypeId = static_cast<std::int16_t>(GetTypeId());
        victim->ReceiveHit(result, request);
        // The factor works on the amount the victim's own rules left.
        result.lost = static_cast<std::int32_t>(std::trunc(static_cast<float>(result.lost) * kLossFactor));
        victim->ApplyHitResult(result);
        // Comes after the result is applied, since it asks whether the victim is down.
        CharacterKit::QueueDeathIfDown(*victim, attacker, GetTypeId());
    }
}

void NuclearDive::Land()
{
    if (!attacker || !map)
        return;
    CActor& user = *attacker;
    // A dive blocked at the first cell leaves the landing at her own cell, so there is nothing to
    // move.
    if (landing == user.cell)
        return;
    GridPoint to = landing;
    const CCell* cell = map->GetCell(landing.x, landing.y);
    if (!cell || !map->CanEnterCell(cell, &user, false)) {
        // When she may not enter the landing cell, a random one within three cells of it replaces
        // it in to. If none is found, she is warped away, provided the run offers actions, and the
        // move below is skipped.
        if (!map->FindRandomPositionNear(to, &user, kLandingRadius, landing, false)) {
            if (user.run && user.run->actions)
                user.run->actions->warp(&user, {-1, -1});
            return;
        }
    }
    map->MoveObjectToCell(to.x, to.y, &user);
    // The drawn position is set from the cell and her own centre: cell (4, 7) with a centre of
    // (50, 60) gives (450, 760).
    user.SetPosition(static_cast<float>(to.x) * 100 + user.centre.x, static_cast<float>(to.y) * 100 + user.centre.y);
}

void NuclearDive::PresentAnimated()
{
    if (!attacker || !commands || !map)
        return;
    CActor& user = *attacker;
    const ActorRunContext* run = user.run;
    SoundManager* sound = run ? run->sound : nullptr;
    CGameObjManager& manager = user.Manager();
    CDungeonMap* floor = map;
    IFloorMapHost* host = &map->Host();
    // Queues a body to run at a given time on the object behind a handle. Such bodies outlive this
    // method, so they capture floor or this and no reference to a local; those that capture this
    // need the attack to stay alive until they have run.
    const auto at = [&](float time, const GameObjHandle& handle, ObjectCall::Body body) {
        commands->AddCommand(new CCmdCallFunction(new ObjectCall(handle, {}, std::move(body)), time));
    };
    const GameObjHandle self(host, &user);
    // 0: the camera takes her up; the cast.
    at(0.0f, self, [floor](IGameObj* object, IGameObj*) { FollowWithCamera(floor, object); });
    AppendHitEffect(&user, commands, kNuclearDiveCastEffect, 0.0f);
    AddLogMessage(CharacterKit::Line(kNuclearDiveCastLine, &user), 0.0f, 0);
    // 1/30 - 29/30: she charges on the ground under her aura.
    NuclearRunaway::AddUserCall(*this, user, kNuclearDiveFrame, NuclearRunaway::DropFloat);
    commands->AddCommand(new CCmdPlaySE(sound, kChargeSe, kNuclearDiveFrame));
    NuclearRunaway::AddAura(*this, user, kNuclearDiveFrame, 29 * kNuclearDiveFrame);
    commands->AddCommand(new CCmdPlayAnim(&user, NuclearRunaway::kChargeRow, false, kNuclearDiveFrame));
    commands->AddCommand(new CCmdShakeCamera(run ? run->camera : nullptr, 30.0f, 1.2f, 15, 14 * kNuclearDiveFrame));
    commands->AddCommand(new CCmdPlayAnim(&user, NuclearRunaway::kBurnRow, false, 14 * kNuclearDiveFrame));
    commands->AddCommand(new CCmdPlaySE(sound, kRoarSe, 16 * kNuclearDiveFrame));
    // 29/30 - 48/30: she becomes a streak along the line.
    commands->AddCommand(new CCmdSetVisibility(&user, false, 29 * kNuclearDiveFrame));
    if (CEffect* streak = manager.CreateEffect(kDiveEffect)) {
        const FloatPoint offset = kStreakOffset[static_cast<std::size_t>(direction & 7)];
        // Both ends are worked out now, while user.cell is still the start, because Land changes
        // it later. Sharing one offset keeps the streak's path parallel to the line of cells.
        const FloatPoint from = CellCorner(user.cell, offset), to = CellCorner(landing, offset);
        streak->SetCellFrom(user);
        streak->SetPosition(from.x, from.y);
        streak->SetAnchor(0.5f, 0.5f);
        streak->SetScale(5.0f, 5.0f);
        streak->SetPriority(kPriorityTop);
        // Direction 0 gives 90 degrees and direction 2 gives 180, turned into radians.
        streak->rotation = static_cast<float>(direction * 45 + 90) * std::numbers::pi_v<float> / 180;
        commands->AddCommand(new CCmdPlayEffect(&manager, streak, nullptr, false, 29 * kNuclearDiveFrame, 48 * kNuclearDiveFrame));
        // The streak appears at step 29 but hangs at its start until step 44, then crosses the
        // whole line in four steps, whatever its length.
        commands->AddCommand(new CCmdMoveLocation(streak, from, to, 44 * kNuclearDiveFrame, 48 * kNuclearDiveFrame));
    }
    // 50/30: the impact on every victim.
    for (IGameObj* victim : extraTargets) {
        if (!CharacterKit::AsActor(victim))
            continue;
        if (CEffect* impact = manager.CreateEffect(kNuclearDiveImpactEffect)) {
            impact->SetCellFrom(*victim);
            impact->SetPosition(victim->position.x, victim->position.y - 50);
            impact->SetAnchor(0.5f, 0.5f);
            impact->SetScale(1.8f, 1.8f);
            impact->SetPriority(kPriorityTop);
            impact->blendMode = kNuclearDiveScreenBlend;
            commands->AddCommand(new CCmdPlayOneShotEffect(impact, 50 * kNuclearDiveFrame));
        }
        commands->AddCommand(new CCmdPlaySE(sound, kImpactSe, 50 * kNuclearDiveFrame));
        commands->AddCommand(new CCmdDamageAnim(victim, false, 50 * kNuclearDiveFrame));
        // Half a second after the impact, so that the damage motion can be seen first.
        commands->AddCommand(new CCmdIdleAnim(victim, 65 * kNuclearDiveFrame));
    }
    // 46/30: the camera goes back to the leader.
    at(46 * kNuclearDiveFrame, GameObjHandle(host, map->Leader), [floor](IGameObj* object, IGameObj*) {
        FollowWithCamera(floor, object);
    });
    // 50/30: the hits land and she comes down.
    at(50 * kNuclearDiveFrame, self, [this](IGameObj* object, IGameObj*) {
        if (object)
            HitVictims();
    });
    commands->AddCommand(new CCmdSetVisibility(&user, true, 50 * kNuclearDiveFrame));
    commands->AddCommand(new CCmdIdleAnim(&user, 50 * kNuclearDiveFrame));
    NuclearRunaway::AddUserCall(*this, user, 50 * kNuclearDiveFrame, NuclearRunaway::RestoreFloat);
    at(50 * kNuclearDiveFrame, self, [this](IGameObj* object, IGameObj*) {
        if (object)
            Land();
    });
}

void NuclearDive::ApplyEffect()
{
    if (!attacker)
        return;
    // With nothing to animate, the line, the hits and the landing follow each other at once,
    // without any queued steps.
    TimedSteps::LogNow(attacker, CharacterKit::Line(kNuclearDiveCastLine, attacker));
    HitVictims();
    Land();
}
