/*
 * Turns what a landform does into commands and actions that take effect at a chosen time. Delayed
 * calls on an object, actor or item take it by handle or through TimedSteps, look it up again when
 * the time comes and skip it if it is gone. Messages and sounds draw on the actors' shared run
 * context, while drops and warps go to the action manager instead of the command list. The lookups
 * give an empty answer when a manager, map or object is absent, so they can be chained without
 * checks between them.
 */
#include "dungeon/landforms/LandformSteps.h"

#include "dungeon/landforms/CLandform.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "engine/thread/Delegator.h"
#include "game/actions/CActionManager.h"
#include "game/actions/items/CDropItemAction.h"
#include "game/actions/items/CWarpAction.h"
#include "game/actors/ActorHandle.h"
#include "game/actors/ActorKindHandler.h"
#include "game/actors/ActorRunContext.h"
#include "game/actors/CActor.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCommandController.h"
#include "game/commands/DeferredCall.h"
#include "game/objects/CGameObjManager.h"
#include "items/CDungeonItemManager.h"
#include "items/CItem.h"
#include "items/ItemHandle.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

// The context is a member of the object manager's actor handler, so the pointer is good no longer
// than that manager. The functions here ask for it again at each use.
ActorRunContext* LandformSteps::Run()
{
    CGameObjManager* objects = CGameObjManager::GetInstance();
    return objects ? &objects->ActorKind().run : nullptr;
}

CActor* LandformSteps::AsActor(IGameObj* object)
{
    // The type is compared first because the static_cast checks nothing itself.
    return object && object->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(object) : nullptr;
}

CActor* LandformSteps::FindActor(std::int32_t id)
{
    CGameObjManager* objects = CGameObjManager::GetInstance();
    // The sign test comes first so that the -1 IdOf gives for no actor is not looked up. AsActor
    // then turns down an object of another type that has the id.
    return id >= 0 && objects ? AsActor(objects->FindById(id)) : nullptr;
}

std::int32_t LandformSteps::IdOf(const CActor* actor) { return actor ? actor->GetId() : -1; }

IItemImpl* LandformSteps::ItemOf(IGameObj* object)
{
    if (!object || object->GetGameObjType() != kGameObjItem)
        return nullptr;
    auto* floorItem = dynamic_cast<CItem*>(object);
    return floorItem ? floorItem->GetItem() : nullptr;
}

CActor* LandformSteps::Leader(const CLandform& landform)
{
    CDungeonMap* map = landform.GetMap();
    return map ? AsActor(map->Leader) : nullptr;
}

std::uint32_t LandformSteps::Next(const CLandform& landform)
{
    CDungeonMap* map = landform.GetMap();
    return map ? map->Random().Next() : 0u;
}

bool LandformSteps::Chance(const CLandform& landform, std::int32_t percent)
{
    // The remainder is taken unsigned, so it lies in 0 to 99: a value of 237 gives 37, which
    // passes for 40 and fails for 37. On a map, even a percent of 0 or 100 uses up one generator
    // value. Without a map Next gives 0, so a positive percent passes.
    return static_cast<std::int32_t>(Next(landform) % 100u) < percent;
}

bool LandformSteps::IsVisible(const CLandform& landform, GridPoint cell)
{
    CDungeonMap* map = landform.GetMap();
    return map && map->IsTileVisible(&landform, cell);
}

CActor* LandformSteps::ActorAt(const CLandform& landform, GridPoint at)
{
    CDungeonMap* map = landform.GetMap();
    const CCell* cell = map ? map->GetCell(at.x, at.y) : nullptr;
    return cell ? AsActor(cell->Occupant(kGameObjActor)) : nullptr;
}

void LandformSteps::Later(CCommandController& commands, float time, std::function<void()> call)
{
    commands.AddCommand(new CCmdCallFunction(new DeferredCall(std::move(call)), time));
}

void LandformSteps::LaterOn(CCommandController& commands, float time, const CLandform& landform, IGameObj& object,
                            std::function<void(IGameObj&)> call)
{
    // TimedSteps hands two objects to its call; the second is given as null here and ignored.
    TimedSteps::At(commands, landform.GetMap(), time, &object, nullptr, [call = std::move(call)](IGameObj* found, IGameObj*) {
        if (found)
            call(*found);
    });
}

void LandformSteps::LaterOn(CCommandController& commands, float time, CActor& actor, std::function<void(CActor&)> call)
{
    // The call holds a handle in place of the reference, which could dangle by the time the step
    // runs.
    Later(commands, time, [handle = ActorHandle(&actor), call = std::move(call)] {
        if (CActor* found = handle.Get())
            call(*found);
    });
}

void LandformSteps::LaterOn(CCommandController& commands, float time, IItemImpl& item, std::function<void(IItemImpl&)> call)
{
    Later(commands, time, [handle = ItemHandle(&item), call = std::move(call)] {
        if (IItemImpl* found = handle.Get())
            call(*found);
    });
}

void LandformSteps::LaterOnKind(CCommandController& commands, float time, ILandformImpl& kind,
                                std::function<void(ILandformImpl&)> call)
{
    CLandform* landform = kind.Owner();
    if (!landform)
        return;
    // The landform is what is tracked, and its kind object is fetched anew when the call runs. The
    // kind passed in serves now to find its owner; with no owner nothing is queued.
    LaterOn(commands, time, *landform, *landform, [call = std::move(call)](IGameObj& found) {
        if (ILandformImpl* listed = CLandform::From(&found) ? CLandform::From(&found)->GetImpl() : nullptr)
            call(*listed);
    });
}

void LandformSteps::RemovesItself(CCommandController& commands, CLandform& landform, float time)
{
    // The map is read from the landform found at that time, not from the one passed in.
    LaterOn(commands, time, landform, landform, [](IGameObj& self) {
        if (CDungeonMap* map = CLandform::From(&self) ? CLandform::From(&self)->GetMap() : nullptr)
            map->RetireObject(&self);
    });
}

void LandformSteps::DestroysItem(CCommandController& commands, CLandform& landform, IGameObj* floorItem, float time)
{
    CDungeonMap* map = landform.GetMap();
    if (!map || !floorItem)
        return;
    LaterOn(commands, time, landform, *floorItem, [map](IGameObj& found) { map->DestroyItem(&found); });
}

void LandformSteps::Log(CCommandController& commands, const std::string& text, float time)
{
    // The log is looked up when the line is queued, not when its time comes; without a context the
    // command gets a null log.
    ActorRunContext* run = Run();
    commands.AddCommand(new CCmdLogMessage(run ? run->messages : nullptr, text, time));
}

void LandformSteps::Se(CCommandController& commands, std::int32_t seId, float time)
{
    ActorRunContext* run = Run();
    commands.AddCommand(new CCmdPlaySE(run ? run->sound : nullptr, seId, time));
}

bool LandformSteps::DropItem(IItemImpl* item, GridPoint from, float delay)
{
    CActionManager* actions = CLandform::GetActionManager();
    // The action is made once both an item and a manager are known. The result is false if either
    // is absent or the push is refused.
    return item && actions && actions->PushConcurrentAction(new CDropItemAction(from, item, delay, Run()));
}

void LandformSteps::DropsNewItem(CCommandController& commands, std::int32_t category, std::int32_t kind,
                                 GridPoint from, float time)
{
    // The item is made when the time comes, so until then there is none to hold by handle and the
    // call captures plain values.
    Later(commands, time, [category, kind, from] {
        CDungeonItemManager* registry = ItemRegistry();
        if (IItemImpl* item = registry ? registry->CreateItem(category, kind) : nullptr)
            DropItem(item, from);
    });
}

bool LandformSteps::Warp(IGameObj* object)
{
    CActionManager* actions = CLandform::GetActionManager();
    return object && actions && actions->PushAction(new CWarpAction(object));
}

bool LandformSteps::WarpTo(IGameObj* object, GridPoint to)
{
    CActionManager* actions = CLandform::GetActionManager();
    return object && actions && actions->PushAction(new CWarpAction(object, to));
}

