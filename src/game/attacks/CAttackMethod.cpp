/*
 * Holds what attack methods share: range tests, the visibility test, and builders that turn
 * decided hits into timed commands. Begin has to come first, because the visibility test and the
 * builders read the participants and the command list it stores. Execute decides the hits,
 * visibility is judged after it, and Present can then call the builders, which do nothing without
 * a command list. The timed calls go to static helpers through object handles, so they do not
 * depend on the method's later state.
 */
#include "game/attacks/CAttackMethod.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapGeometry.h"
#include "dungeon/map/MapPassage.h"
#include "game/actors/CActor.h"
#include "game/attacks/ObjectCall.h"
#include "game/commands/CCmdAttackAnim.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdRushMove.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CGameObjManager.h"

#include <cstdlib>

namespace {

constexpr std::int32_t kMissSe = 6;
constexpr std::int32_t kStopDashing = 0;
constexpr std::int32_t kSightReach = 1;

CActor* AttackMethodAsActor(IGameObj* object)
{
    return object && object->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(object) : nullptr;
}

bool CellShown(const CDungeonMap* map, const IGameObj* object)
{
    return map && object && map->IsTileVisible(object, object->cell);
}

} // namespace

void CAttackMethod::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    attacker = attacker_;
    target = target_;
    commands = commands_;
}

bool CAttackMethod::IsVisibleToPlayer() const
{
    if (attacker && attacker->status.category == kActorPlayer)
        return true;
    if (CellShown(map, attacker) || CellShown(map, target))
        return true;
    // Execute can fill this list, as the barrage does, so the answer is complete only after it has
    // run.
    for (IGameObj* extra : extraTargets) {
        const CActor* actor = AttackMethodAsActor(extra);
        if ((actor && actor->status.category == kActorPlayer) || CellShown(map, extra))
            return true;
    }
    return false;
}

bool CAttackMethod::CanChoose(IGameObj* object) const { return AttackMethodAsActor(object) != nullptr; }

bool CAttackMethod::CanUseOn(CActor*, IGameObj*) const { return true; }

bool CAttackMethod::IsInRange(const CActor* attacker, const IGameObj* target, const CAttackMethod& method,
                              std::int32_t reach)
{
    if (!attacker || !target)
        return false;
    if (reach < 0)
        reach = method.reach;
    const std::int32_t dx = std::abs(target->cell.x - attacker->cell.x);
    const std::int32_t dy = std::abs(target->cell.y - attacker->cell.y);
    switch (method.rangeType) {
    case 0:
    case 1: return LineOfFire(reach, attacker, method, dx, dy, target);
    // A square, against the diamond of type 3: with reach 2, an offset of 2 and 2 passes here but
    // fails there, since the sum is 4.
    case 2: return dx <= reach && dy <= reach;
    case 3: return dx + dy <= reach;
    case 4: {
        const CDungeonMap* map = method.map ? method.map : attacker->Manager().GetMap();
        // Sight range 1 for every actor: the status byte (2 for every non-player) would reach
        // two cells down a corridor.
        return map && map->IsInSightRange(attacker->cell, target->cell, kSightReach);
    }
    case 5: return true;
    default: return false;
    }
}

bool CAttackMethod::LineOfFire(std::int32_t reach, const IGameObj* from, const CAttackMethod& method, std::int32_t dx,
                               std::int32_t dy, const IGameObj* to)
{
    if (dx > reach || dy > reach)
        return false;
    // Equal distances cover the diagonals and also 0 and 0; on a shared cell the walk below
    // succeeds at step 0.
    const bool onLine = (dx == 0 && dy > 0) || (dx > 0 && dy == 0) || dx == dy;
    if (!onLine)
        return false;
    const CDungeonMap* map = method.map;
    if (!map && from->GetGameObjType() == kGameObjActor)
        map = static_cast<const CActor*>(from)->Manager().GetMap();
    if (!map)
        return false;
    // The walk goes backwards, from the target's cell to the attacker's, so the direction is taken
    // the same way round.
    const std::int32_t direction = VectorToDirection(static_cast<float>(from->cell.x - to->cell.x),
                                                     static_cast<float>(from->cell.y - to->cell.y));
    const CCell* cell = map->GetCell(to->cell.x, to->cell.y);
    const CCell* goal = map->GetCell(from->cell.x, from->cell.y);
    // The goal is checked before each step, hence one round more than reach: at distance 3, rounds
    // 0 to 2 move and round 3 finds the attacker's cell.
    for (std::int32_t step = 0; cell && step <= reach; ++step) {
        if (cell == goal)
            return true;
        const CCell* next = cell->Neighbours[static_cast<std::size_t>(direction)];
        if (!next)
            return false;
        if (!(method.flags & kNoPassTest)) {
            // The cell nearer the attacker is passed first, although the walk comes from the other
            // side.
            const bool passes = method.rangeType == 0 ? CanPassDiagonal(next, cell) : CanPassToNeighbour(next, cell, false);
            if (!passes)
                return false;
        }
        cell = next;
    }
    return cell == goal;
}

// Positions and conditions are read when this runs, which for a timed step is later than the
// decision of the hit.
void CAttackMethod::FaceTarget(IGameObj* actor, IGameObj* other, bool isAttacker)
{
    CActor* turner = AttackMethodAsActor(actor);
    if (!turner || !other)
        return;
    const CActor* seen = AttackMethodAsActor(other);
    const bool hidden = seen && seen->status.category == kActorEnemy && turner->run && turner->run->enemiesHidden;
    // Clairvoyance sees through Stealth but not through StealthEx, and Blind hides any other
    // object.
    const bool cannotTell = hidden || turner->conditions.IsActive(Blind) ||
                            (seen && seen->conditions.IsActive(Stealth) && !turner->conditions.IsActive(Clairvoyance)) ||
                            (seen && seen->conditions.IsActive(StealthEx));
    if (cannotTell && !isAttacker)
        return;
    turner->SetFacing(VectorToDirection(static_cast<float>(other->cell.x - turner->cell.x),
                                        static_cast<float>(other->cell.y - turner->cell.y)));
}

void CAttackMethod::InterruptLeader(IGameObj* target)
{
    CActor* actor = AttackMethodAsActor(target);
    if (!actor)
        return;
    const CDungeonMap* map = actor->Manager().GetMap();
    const bool player = actor->status.category == kActorPlayer;
    const bool shownPartner = actor->status.category == kActorFriend && CellShown(map, actor);
    if (!player && !shownPartner)
        return;
    // A player is its own leader here; a partner has to look its leader up, and if none is found
    // no message goes out.
    const CActor* leader = player ? actor : actor->FindLeader();
    if (leader)
        actor->Manager().SendMessage(leader->GetId(), -1, kStopDashing, 0, 0);
}

void CAttackMethod::ApplyResult(IGameObj* object, DamageResult result)
{
    if (CActor* actor = AttackMethodAsActor(object))
        actor->ApplyHitResult(result);
}

// ---- Command builders ----

void CAttackMethod::AddAttackAnimSteps(CActor* actor, bool rush, std::int32_t motion, std::int32_t se, float time)
{
    if (!commands || !actor)
        return;
    const ActorRunContext* run = actor->run;
    if (rush)
        commands->AddCommand(new CCmdRushMove(actor, time, run ? run->camera : nullptr));
    if (se >= 0)
        commands->AddCommand(new CCmdPlaySE(run ? run->sound : nullptr, se, time));
    commands->AddCommand(new CCmdSystemVoice(actor, 0, time));
    commands->AddCommand(new CCmdAttackAnim(actor, false, time, motion));
    // The motion number is a base to which the facing is added, so base 25 with facing 2 asks for
    // the length of motion 27. If it starts at 0.5 and lasts 0.4, the idle animation follows at
    // 0.9.
    const float duration = actor->GetMotionDuration(motion + actor->GetFacing());
    commands->AddCommand(new CCmdIdleAnim(actor, time + duration));
}

void CAttackMethod::AddDamageStep(CActor* actor, float time)
{
    if (!commands || !actor)
        return;
    commands->AddCommand(new CCmdSystemVoice(actor, 1, time));
    commands->AddCommand(new CCmdDamageAnim(actor, false, time));
}

void CAttackMethod::AddSoundStep(float time)
{
    if (commands)
        commands->AddCommand(new CCmdPlaySE(attacker && attacker->run ? attacker->run->sound : nullptr, kMissSe, time));
}

namespace {

// The steps built below run later, so they keep a handle to the object instead of a raw pointer.
// Without a map the handle gets no host.
GameObjHandle HandleOf(const CDungeonMap* map, const IGameObj* object)
{
    return GameObjHandle(map ? &map->Host() : nullptr, object);
}

} // namespace

void CAttackMethod::AddFaceStep(IGameObj* actor, IGameObj* other, float time)
{
    if (!commands)
        return;
    // Settled now because the method object is reused, and attacker may be someone else when the
    // step runs.
    const bool isAttacker = actor == attacker;
    auto* call = new ObjectCall(HandleOf(map, actor), HandleOf(map, other), [isAttacker](IGameObj* a, IGameObj* b) {
        FaceTarget(a, b, isAttacker);
    });
    commands->AddCommand(new CCmdCallFunction(call, time));
}

void CAttackMethod::AddInterruptStep(IGameObj* object, float time)
{
    if (!commands)
        return;
    auto* call = new ObjectCall(HandleOf(map, object), {}, [](IGameObj* a, IGameObj*) { InterruptLeader(a); });
    commands->AddCommand(new CCmdCallFunction(call, time));
}

void CAttackMethod::AddResultStep(IGameObj* object, const DamageResult& result, float time)
{
    if (!commands)
        return;
    // The result is captured by value: the caller may clear its own list before the step runs, as
    // a reused method does at its next cast.
    auto* call = new ObjectCall(HandleOf(map, object), {}, [result](IGameObj* a, IGameObj*) { ApplyResult(a, result); });
    commands->AddCommand(new CCmdCallFunction(call, time));
}

void CAttackMethod::AddLogMessage(std::string text, float time, std::uint8_t flag)
{
    if (commands)
        commands->AddCommand(new CCmdLogMessage(attacker && attacker->run ? attacker->run->messages : nullptr,
                                                std::move(text), time, flag));
}

// Leaves lost untouched for the caller, which prices the hit and then passes the request to the
// target's ReceiveHit.
DamageRequest CAttackMethod::HitRequest(CActor* source, IGameObj* target) const
{
    DamageRequest request;
    request.source = source;
    request.target = target;
    request.hitKind = hitKind;
    request.damageKind = damageKind;
    request.stat = 1;
    return request;
}
