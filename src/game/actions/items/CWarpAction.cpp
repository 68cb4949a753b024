/*
 * Moves a floor object to another cell and, when either end can be seen, wraps the move in a
 * fade-out and a fade-in. The constructors only record the object, its start and a wished cell.
 * Prepare settles the destination first, then asks about visibility, then either queues timed
 * commands or moves the object on the spot. Both ways end in Teleport, which does the map move and
 * an actor's follow-up work. The map is fetched once, at construction, and Prepare gives up
 * without it.
 */
#include "game/actions/items/CWarpAction.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/commands/GameObjHandle.h"
#include "game/commands/DeferredCall.h"
#include "game/actors/ActorRunContext.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorImpl.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSetAlpha.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "game/actors/ITurnHooks.h"

// 1.0666667 / 6 is about 0.178. The move and the arrival start at this time, so the departure
// flash is still playing when the object reappears.
const float CWarpAction::kWarpFadeTime = CWarpAction::kWarpEffectTime / 6;

namespace {

constexpr std::int32_t kSouth = 4;

CActor* WarpActionAsActor(IGameObj* object)
{
    return object && object->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(object) : nullptr;
}

CDungeonMap* RunMap()
{
    CGameObjManager* objects = CGameObjManager::GetInstance();
    return objects ? objects->GetMap() : nullptr;
}

// Only an actor with a run context yields a sound manager; for any other object the sound commands
// are given null.
SoundManager* SoundOf(IGameObj* object)
{
    const CActor* actor = WarpActionAsActor(object);
    return actor && actor->run ? actor->run->sound : nullptr;
}

} // namespace

CWarpAction::CWarpAction(IGameObj* object) : ActAction(nullptr)
{
    map = RunMap();
    records_.push_back(MakeInfo(object, nullptr));
}

CWarpAction::CWarpAction(IGameObj* object, GridPoint point) : ActAction(nullptr)
{
    map = RunMap();
    records_.push_back(MakeInfo(object, &point));
}

CWarpAction::TeleportObjInfo CWarpAction::MakeInfo(IGameObj* object, const GridPoint* point) const
{
    TeleportObjInfo info;
    info.object = object;
    // Without a map or an object both cells stay null: Prepare stops on the missing map, and
    // ResolveDestinations drops a record with no object.
    if (map && object) {
        info.from = map->GetCell(object->cell.x, object->cell.y);
        if (point)
            info.to = map->GetCell(point->x, point->y);
    }
    return info;
}

void CWarpAction::ResolveDestinations()
{
    for (TeleportObjInfo& info : records_) {
        // A wished cell the object may not enter is cleared, so the random choice below serves
        // both a refused wish and no wish at all.
        if (info.to && !map->CanEnterCell(info.to, info.object, false))
            info.to = nullptr;
        GridPoint found;
        if (!info.to && info.object && map->FindRandomRoomPosition(found, info.object, WithoutTreasure))
            info.to = map->GetCell(found.x, found.y);
    }
    // Nowhere to go: the object stays where it is and the record plays nothing.
    std::erase_if(records_, [](const TeleportObjInfo& info) { return !info.object || !info.to; });
}

// Must run after ResolveDestinations: that step erases records without a destination, so only the
// start cell can still be null here.
bool CWarpAction::IsVisible() const
{
    for (const TeleportObjInfo& info : records_) {
        if (info.from && map->IsTileVisible(info.object, {info.from->X, info.from->Y}))
            return true;
        if (map->IsTileVisible(info.object, {info.to->X, info.to->Y}))
            return true;
    }
    return false;
}

bool CWarpAction::Prepare()
{
    commands.Clear();
    if (!map)
        return false;
    ResolveDestinations();
    if (records_.empty())
        return false;
    // One answer holds for the whole list and is taken before anything moves, since an unseen warp
    // changes the cells at once.
    const bool shown = IsVisible();
    ok = shown;
    for (const TeleportObjInfo& info : records_) {
        if (shown) {
            AddDepartureSteps(info, 0.0f);
            AddArrivalSteps(info);
        } else {
            Teleport(info);
        }
    }
    // Tells a false that has already moved the object from the early returns above, which leave
    // this flag as it was.
    appliedAtOnce = !shown;
    return shown;
}

void CWarpAction::AddDepartureSteps(const TeleportObjInfo& info, float time)
{
    if (CGameObjManager* objects = CGameObjManager::GetInstance()) {
        if (info.from) {
            CEffect* effect = HitSteps::CreateCellEffect(*objects, kEffectId, {info.from->X, info.from->Y}, {2, 2},
                                                         {50, 25});
            commands.AddCommand(new CCmdPlayEffect(objects, effect, nullptr, false, time, time + kWarpEffectTime));
        }
    }
    commands.AddCommand(new CCmdPlaySE(SoundOf(info.object), kSound, time));
    commands.AddCommand(new CCmdSetAlpha(info.object, 255, 0, time, time + kWarpFadeTime));
}

// Everything here starts at about 0.178, when the fade-out has reached 0: the object moves while
// invisible, then fades in until about 1.244.
void CWarpAction::AddArrivalSteps(const TeleportObjInfo& info)
{
    const float t1 = kWarpFadeTime;
    CGameObjManager* objects = CGameObjManager::GetInstance();
    CEffect* effect =
        objects ? HitSteps::CreateCellEffect(*objects, kEffectId, {info.to->X, info.to->Y}, {2, 2}, {50, 25}) : nullptr;
    IFloorMapHost* host = map ? &map->Host() : nullptr;
    // The call runs later, so it holds a handle instead of the object; if the object is gone by
    // then, Teleport gets null and returns at its first check. The action itself is captured as a
    // plain pointer and has to live until the call has run.
    commands.AddCommand(new CCmdCallFunction(
        new DeferredCall([this, object = GameObjHandle(host, info.object), from = info.from, to = info.to] {
            Teleport({object.Get(), from, to});
        }),
        t1));
    commands.AddCommand(new CCmdSetAlpha(info.object, 0, 255, t1, t1 + kWarpEffectTime));
    if (effect)
        commands.AddCommand(new CCmdPlayEffect(objects, effect, nullptr, false, t1, t1 + kWarpEffectTime));
    commands.AddCommand(new CCmdPlaySE(SoundOf(info.object), kSound, t1));
}

void CWarpAction::Teleport(const TeleportObjInfo& info)
{
    if (!map || !info.object || !info.to)
        return;
    IGameObj* object = info.object;
    map->MoveObjectToCell(info.to->X, info.to->Y, object);
    // Has to follow the move, as the drawn position is worked out from the object's new cell.
    object->position = object->CellToPosition(object->cell);
    CActor* actor = WarpActionAsActor(object);
    // Objects that are not actors, and an actor landing on the cell it left, need no more than the
    // placement.
    if (info.to == info.from || !actor)
        return;
    actor->SetFacing(kSouth);
    actor->PlayMotion(kSouth);
    actor->UpdateRoom();
    if (IActorImpl* behaviour = actor->GetBehaviour()) {
        // Target and goal are dropped so that a pursuit begun at the old place does not carry on
        // from the new one.
        behaviour->target = nullptr;
        behaviour->targetGoal = nullptr;
    }
    const std::int32_t category = actor->GetCategory();
    if (category == kActorPlayer) {
        map->UpdateDarknessForLeader();
        actor->Manager().SendMessage(actor->GetId(), -1, 0, 0, 0);
    }
    if (category == kActorPlayer || category == kActorFriend) {
        // An actor that had no start cell on record falls back to its own previous cell.
        const GridPoint from = info.from ? GridPoint{info.from->X, info.from->Y} : actor->previousCell;
        map->RevealAround(actor->cell, &from, actor);
    }
    if (actor->run && actor->run->turns)
        actor->run->turns->ClassifyUnit(actor); // the arrival checks of the new cell
}
