/*
 * Pulls one target and the bystanders in range onto cells around the attacker, then has her strike
 * the target. Present picks the cells up front and passes each actor with its cell to PullAt,
 * which moves the actor at once when the cast is not shown and otherwise queues the move to follow
 * the cast animation. Pull does the actual move and brings the state that depends on the actor's
 * place up to date. FollowUpStrike comes last and depends on the target having been given a cell.
 */
#include "characters/judges/Drawing.h"

#include "characters/CharacterKit.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapPassage.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorImpl.h"
#include "game/actors/IFloorRunState.h"
#include "game/attacks/ObjectCall.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCommandController.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/SendStopDash.h"
#include "game/turns/HitSteps.h"
#include "game/actors/ITurnHooks.h"

#include <vector>

namespace {

constexpr std::int32_t kDrawingCastEffect = 72;
constexpr std::int32_t kDrawingCastSe = 13;
constexpr std::int32_t kDrawingMotion = 12;
constexpr float kDrawingCastTime = 0.25f;
constexpr float kMotionStart = 0.26666668f;
constexpr float kPullDelay = 0.3f;
const char* const kLine = "%sは、誰彼かまわず、ひきよせた！";

using CharacterKit::AsActor;

CDungeonMap* MapOf(const IGameObj* object)
{
    // The type is tested before the cast; a null object or one that is no actor yields no map.
    const CActor* actor = object && object->GetGameObjType() == kGameObjActor ? static_cast<const CActor*>(object)
                                                                              : nullptr;
    return actor ? actor->Manager().GetMap() : nullptr;
}

const CCell* CellAt(const CDungeonMap& map, GridPoint from, GridPoint offset)
{
    return map.GetCell(from.x + offset.x, from.y + offset.y);
}

// Needs a non-null cell. Only the test for room beside an actor uses it; the pull itself goes by
// CanEnterCell.
bool StandsOn(const CCell* cell)
{
    switch (cell->Type) {
    case eCellType::Floor:
    case eCellType::Corridor:
    case eCellType::Entrance:
    case eCellType::Door: return true;
    default: return false;
    }
}

// Whether the actor has a neighbour it could be pulled onto.
bool HasRoomBeside(const IGameObj* object)
{
    const CDungeonMap* map = MapOf(object);
    const CCell* own = map ? map->GetCell(object->cell.x, object->cell.y) : nullptr;
    if (!own)
        return false;
    for (const CCell* cell : own->Neighbours)
        if (cell && StandsOn(cell) && map->CanEnterCell(cell, object, false) && CanPassDiagonal(cell, own))
            return true;
    return false;
}

// Without a run or a floor state the alarm counts as not raised.
bool ShopAlarmRaised(const CActor& actor)
{
    const IFloorRunState* floor = actor.run ? actor.run->floorRun : nullptr;
    return floor && floor->IsThiefMode();
}

} // namespace

bool Drawing::CanChoose(IGameObj* object) const { return HasRoomBeside(object); }

bool Drawing::CanUseOn(CActor*, IGameObj* object) const { return HasRoomBeside(object); }

bool Drawing::IsVisibleToPlayer() const
{
    const CDungeonMap* shown = map ? map : MapOf(attacker);
    if (!attacker || !shown)
        return false;
    if (shown->IsTileVisible(attacker, attacker->cell))
        return true;
    // The cast can be seen away from her own cell: a living actor in range on a shown cell is
    // enough, and so is a shown cell at one of the pull offsets.
    const CGameObjManager& manager = attacker->Manager();
    for (IGameObj* object = manager.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        const CActor* actor = AsActor(object);
        if (actor && actor != attacker && actor->status.hp > 0 && IsInRange(attacker, actor, *this) &&
            shown->IsTileVisible(actor, actor->cell))
            return true;
    }
    for (const GridPoint offset : kPullOffsets) {
        const GridPoint at{attacker->cell.x + offset.x, attacker->cell.y + offset.y};
        if (shown->GetCell(at.x, at.y) && shown->IsTileVisible(attacker, at))
            return true;
    }
    return false;
}

void Drawing::PullAt(IGameObj* object, GridPoint cell, float time)
{
    // A pull made at once changes the map before Present goes on, so its later entry tests meet
    // the moved actor; a queued pull leaves the map as it is until its time.
    if (!visibleToPlayer || !commands) {
        Pull(object, cell);
        return;
    }
    const GameObjHandle handle(map ? &map->Host() : nullptr, object);
    commands->AddCommand(
        new CCmdCallFunction(new ObjectCall(handle, {}, [cell](IGameObj* pulled, IGameObj*) { Pull(pulled, cell); }), time));
}

void Drawing::Present()
{
    CDungeonMap* floor = map ? map : MapOf(attacker);
    CActor* victim = AsActor(target);
    if (!attacker || !floor)
        return;
    const bool shown = visibleToPlayer && commands;
    const std::string line = TimedSteps::Format(kLine, attacker->GetName());
    float t = 0;
    if (shown) {
        AddLogMessage(line, 0, 0);
        commands->AddCommand(new CCmdPlaySE(attacker->run ? attacker->run->sound : nullptr, kDrawingCastSe, kDrawingCastTime));
        if (CEffect* effect = HitSteps::CreateCellEffect(attacker->Manager(), kDrawingCastEffect, attacker->cell, {1, 1}, {50, 0}))
            commands->AddCommand(new CCmdPlayOneShotEffect(effect, kDrawingCastTime));
        t = kMotionStart;
        commands->AddCommand(new CCmdPlayAnim(attacker, kDrawingMotion, false, t));
        commands->AddCommand(new CCmdIdleAnim(attacker, attacker->GetMotionDuration(kDrawingMotion)));
        // The pull comes 0.3 after the motion starts: 0.26666668 + 0.3, about 0.567. When not
        // shown, t stays 0 and the pulls do not wait.
        t += kPullDelay;
    } else if (attacker->run && attacker->run->messages) {
        attacker->run->messages->AddMessage(line, 0);
    }

    // The target: a random one of the neighbours it may enter in a straight step from her.
    const CCell* own = floor->GetCell(attacker->cell.x, attacker->cell.y);
    // Stays null if the target is no actor, no neighbour is free or there is no generator;
    // bystanders are still pulled then, but the slash is dropped.
    const CCell* chosen = nullptr;
    if (victim && own) {
        std::vector<const CCell*> free;
        // Only the first kNeighbourOffsets entries are offered to the target, while the bystanders
        // below go through the whole table.
        for (std::size_t i = 0; i < kNeighbourOffsets; ++i) {
            const CCell* cell = CellAt(*floor, attacker->cell, kPullOffsets[i]);
            if (cell && floor->CanEnterCell(cell, victim, false) && CanPassDiagonal(cell, own))
                free.push_back(cell);
        }
        Kavra::Random::IKavraRandomGenerator* random = attacker->run ? attacker->run->random : nullptr;
        if (!free.empty() && random) {
            chosen = free[random->Next() % free.size()];
            PullAt(victim, {chosen->X, chosen->Y}, t);
        }
    }

    // The bystanders in her sight, shuffled, each onto the next offset it may enter.
    std::vector<CActor*> listed;
    const CGameObjManager& manager = attacker->Manager();
    for (IGameObj* object = manager.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        CActor* actor = AsActor(object);
        if (actor && actor != attacker && object != target && actor->status.hp > 0 &&
            actor->status.category != kActorNonPlayer && IsInRange(attacker, actor, *this))
            listed.push_back(actor);
    }
    // Indices are shuffled, not the actors: with order {2, 0, 1}, listed[2] is placed first.
    std::vector<std::int32_t> order(listed.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::int32_t>(i);
    floor->ShuffleIndices(order);
    std::size_t next = 0;
    for (const GridPoint offset : kPullOffsets) {
        if (next >= order.size())
            break;
        CActor* bystander = listed[static_cast<std::size_t>(order[next])];
        const CCell* cell = CellAt(*floor, attacker->cell, offset);
        // A refused cell is passed over, not the actor: the same bystander tries the next offset,
        // and those still waiting when the offsets run out stay put. The comparison with chosen is
        // needed because a queued pull has not yet put the target on that cell.
        if (cell && cell != chosen && floor->CanEnterCell(cell, bystander, false)) {
            PullAt(bystander, {cell->X, cell->Y}, t);
            ++next;
        }
    }

    if (!chosen)
        return; // nobody was pulled beside her: no slash
    // A shown pull happens only at t, so the slash is given the same time and added after it;
    // otherwise the target has already moved and she can strike now.
    if (shown) {
        const GameObjHandle self(&floor->Host(), attacker), victimHandle(&floor->Host(), target);
        commands->AddCommand(new CCmdCallFunction(
            new ObjectCall(self, victimHandle, [](IGameObj* komachi, IGameObj* pulled) {
                if (komachi && pulled)
                    FollowUpStrike(AsActor(komachi), pulled);
            }),
            t));
    } else {
        FollowUpStrike(attacker, target);
    }
}

void Drawing::FollowUpStrike(CActor* komachi, IGameObj* victim)
{
    IActorImpl* behaviour = komachi ? komachi->GetBehaviour() : nullptr;
    CAttackMethod* slash = behaviour ? behaviour->GetAttack(0) : nullptr;
    // The strike is queued, not run here, and is left out while the shop alarm is raised. A
    // non-null slash implies a non-null komachi, so the dereference holds.
    if (slash && victim && !ShopAlarmRaised(*komachi))
        CharacterKit::QueueAttack(*behaviour, victim, slash);
}

void Drawing::Pull(IGameObj* object, GridPoint to)
{
    CActor* actor = AsActor(object);
    CDungeonMap* floor = MapOf(object);
    if (!actor || !floor)
        return;
    // Kept before the move, as the reveal and the visibility test below need the cell the actor
    // came from.
    const GridPoint from = actor->cell;
    floor->MoveObjectToCell(to.x, to.y, actor);
    actor->position = actor->CellToPosition(actor->cell);
    actor->UpdateRoom();
    // Dropped so that the actor does not go on with an aim it took at its old cell.
    if (IActorImpl* behaviour = actor->GetBehaviour()) {
        behaviour->target = nullptr;
        behaviour->targetGoal = nullptr;
    }
    const std::int32_t category = actor->status.category;
    if (category == kActorPlayer)
        floor->UpdateDarknessForLeader();
    if (category == kActorPlayer || category == kActorFriend)
        floor->RevealAround(actor->cell, &from, actor);
    // The player's own pull stops the dash in any case; a friend's pull stops the leader's only if
    // the friend's old or new cell is shown.
    if (category == kActorPlayer) {
        SendStopDash(actor->Manager(), *actor);
    } else if (category == kActorFriend &&
               (floor->IsTileVisible(actor, from) || floor->IsTileVisible(actor, actor->cell))) {
        if (const CActor* leader = actor->FindLeader())
            SendStopDash(actor->Manager(), *leader);
    }
    // Done last, when cell, room and aim already match the new place.
    if (actor->run && actor->run->turns)
        actor->run->turns->ClassifyUnit(actor);
}
