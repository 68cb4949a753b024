/*
 * Drops one item from a cell to a free place nearby, or loses it when there is none. Prepare
 * creates the floor object, settles its cell, landform and shop charge at once, and then decides
 * by visibility whether a flight is needed. Unseen drops finish there and answer false with
 * appliedAtOnce set; seen ones get a flight whose last call ends the flying state and destroys a
 * lost item.
 */
#include "game/actions/items/CDropItemAction.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actions/items/ItemActionSteps.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdParabolicMove.h"
#include "game/commands/GameObjHandle.h"
#include "game/objects/IGameObj.h"
#include "items/CDungeonItemManager.h"
#include "items/IItemImpl.h"
#include "items/ItemHandle.h"

using namespace ItemActionSteps;
using namespace TimedSteps;

namespace {
constexpr std::uint32_t kDropItemActionInFlight = 0x02; // eGameObjFlags
} // namespace

CDropItemAction::CDropItemAction(GridPoint origin, IItemImpl* item, float delay, const ActorRunContext* run)
    : ActAction(nullptr), origin_(origin), item_(item), delay_(delay), run_(run)
{
}

// The item leaves its holder before the floor object is made for it. The flight runs from the
// delay to kFlightSeconds later.
bool CDropItemAction::Prepare()
{
    commands.Clear();
    if (!item_ || !map)
        return false;
    const float t0 = delay_, t1 = delay_ + kFlightSeconds;
    IFloorMapHost& host = map->Host();
    item_->DetachFromHolder();
    IGameObj* object = host.CreateItemObject(item_);
    // An item that gets no floor object would belong to nobody after being detached, so it is
    // destroyed. This answers false without appliedAtOnce, unlike an unseen drop.
    if (!object) {
        if (CDungeonItemManager* registry = ItemRegistry())
            registry->DestroyItem(item_, true);
        return false;
    }
    floorItem_ = object;
    GridPoint landing;
    const bool found = map->FindItemDropPosition(landing, object, origin_);
    // Items of the Power category drop without messages or the landing sound.
    const bool power = item_->GetCategory() == Power;
    const std::string name = NameOf(item_);
    IItemImpl* item = item_;
    CDungeonMap* floor = map;

    if (found) {
        // The object takes its cell on the map before any flight, so a later search already finds
        // the place occupied.
        map->MoveObjectToCell(landing.x, landing.y, object);
        object->position = object->CellToPosition(landing);
        if (const CCell* cell = map->GetCell(landing.x, landing.y))
            if (IGameObj* landform = cell->Occupant(kGameObjLandform))
                landform->OnEnter(object);
        if (item->IsUnpaid() && !InShopRoom(*map, landing)) {
            Charge(map, item->GetBuyPrice());
            item->ClearUnpaid();
        }
        // Seeing either end is enough to show the flight; a lost item has only the origin to be
        // seen at.
        const bool seen = map->IsTileVisible(object, origin_) || map->IsTileVisible(object, landing);
        if (!seen) {
            if (!power) {
                LogNow(run_, Format("%sは地面に落ちた。", name.c_str()));
                CheckThief(map);
            }
            appliedAtOnce = true;
            return false;
        }
        if (!power) {
            Log(commands, run_, Format("%sは地面に落ちた。", name.c_str()), t1);
            Sound(commands, run_, kSeSuccess, t1);
        }
    } else {
        object->cell = origin_; // shown there without taking the cell's item place
        object->position = object->CellToPosition(origin_);
        if (item->IsUnpaid() && !InShopRoom(*map, origin_))
            Charge(map, item->GetBuyPrice()); // lost goods are owed, and stay marked
        const bool seen = map->IsTileVisible(object, origin_);
        if (!seen) {
            // Without a registry only the floor object can be discarded. Either way the stored
            // pointer is cleared, since its object is gone.
            if (CDungeonItemManager* registry = ItemRegistry())
                registry->DestroyItem(item, true);
            else
                host.DiscardItemObject(object);
            floorItem_ = nullptr;
            if (!power) {
                LogNow(run_, Format("%sはなくなってしまった。", name.c_str()));
                CheckThief(map);
            }
            appliedAtOnce = true;
            return false;
        }
        if (!power)
            Log(commands, run_, Format("%sはなくなってしまった。", name.c_str()), t1);
    }

    // From here on the drop is shown: the object is marked as flying, drawn above the sorted ones
    // and hidden until the delay has passed.
    object->SetFlags(kDropItemActionInFlight);
    object->SetPriority(kPriorityAboveSorted);
    object->SetVisible(false);
    const GameObjHandle handle(&host, object);
    Call(commands, t0, [handle] {
        if (IGameObj* shown = handle.Get())
            shown->SetVisible(true);
    });
    const FloatPoint from = object->CellToPosition(origin_);
    const FloatPoint to = object->CellToPosition(landing);
    commands.AddCommand(new CCmdParabolicMove(object, from, to, kFlightHeight, t0, t1));
    // The call holds handles and local copies, not this action, because both object and item may
    // be gone when the flight ends. The thief check runs even then.
    Call(commands, t1, [handle, found, dropped = ItemHandle(item), floor] {
        IGameObj* landed = handle.Get();
        if (landed) {
            landed->ClearFlags(kDropItemActionInFlight);
            landed->SetPriority(kPrioritySorted);
        }
        // A lost item is kept until now so that its flight can be seen, and is destroyed only if
        // both the object and the item still exist.
        if (!found && landed) // the object went with its item when something took it first
            if (CDungeonItemManager* registry = ItemRegistry(); registry && dropped.Get())
                registry->DestroyItem(dropped.Get(), true);
        CheckThief(floor);
    });
    return true;
}
