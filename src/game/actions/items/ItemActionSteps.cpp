/*
 * Holds the steps the item actions have in common: refusals, putting items on the floor and taking
 * them off, shop charges, and the wear on containers and tags. Refuse and DestroyFloorItemAt queue
 * timed steps on the given command controller, while the others act or answer at once. Many of
 * them accept a null map, item or container and then do nothing or give an empty answer, which
 * spares the actions a check of their own.
 */
#include "game/actions/items/ItemActionSteps.h"
#include "game/attacks/TimedSteps.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/commands/DeferredCall.h"
#include "game/actors/ActorRunContext.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCommandController.h"
#include "game/commands/GameObjHandle.h"
#include "game/commands/IMessageWindow.h"
#include "items/CItem.h"
#include "items/CDungeonItemManager.h"
#include "items/ItemDescTable.h"
#include "items/kinds/CSukimaImpl.h"
#include "items/kinds/CTagImpl.h"
#include "items/IItemImpl.h"
#include "game/objects/IGameObj.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

using namespace TimedSteps;

namespace ItemActionSteps {

void Refuse(CCommandController& commands, const ActorRunContext* run, const std::string& text, bool curse)
{
    Log(commands, run, text, 0.0f);
    if (curse)
        Sound(commands, run, kSeCurse, 0.0f);
}

std::string NameOf(const IItemImpl* item)
{
    // A null name has to be replaced, because building a std::string from a null pointer is
    // undefined behaviour.
    const char* name = item ? item->GetDisplayName() : nullptr;
    return name ? name : "";
}

bool FindLanding(CDungeonMap& map, GridPoint centre, GridPoint& out)
{
    IFloorMapHost& host = map.Host();
    IGameObj* probe = host.CreateItemObject(nullptr); // an empty floor item: any lying item is in the way
    if (!probe) {
        out = centre;
        return false;
    }
    const bool found = map.FindItemDropPosition(out, probe, centre);
    // The probe exists only for the search, so it is handed back whether or not a cell was found.
    host.DiscardItemObject(probe);
    return found;
}

IGameObj* LayDown(CDungeonMap& map, IItemImpl* item, GridPoint cell)
{
    IGameObj* object = map.Host().CreateItemObject(item);
    if (!object)
        return nullptr;
    map.MoveObjectToCell(cell.x, cell.y, object);
    object->position = object->CellToPosition(cell);
    // The landform is told last, when the object already has its cell and position.
    if (const CCell* at = map.GetCell(cell.x, cell.y))
        if (IGameObj* landform = at->Occupant(kGameObjLandform))
            landform->OnEnter(object);
    return object;
}

void DestroyFloorItemAt(CCommandController& commands, CDungeonMap& map, IGameObj* floorItem, float time)
{
    CDungeonMap* floor = &map;
    // The floor item may vanish before the call's time, so the call keeps a handle and looks the
    // object up when it runs.
    const GameObjHandle handle(&map.Host(), floorItem);
    Call(commands, time, [floor, handle] {
        IGameObj* object = handle.Get();
        if (!object)
            return;
        if (auto* carrier = dynamic_cast<CItem*>(object); carrier && carrier->GetItem())
            carrier->SetItem(nullptr); // destroys the item (Restoration honoured)
        // Destroying the item can take the floor object with it, so the handle is asked again
        // before the old pointer is used.
        if (handle.Get()) {
            floor->RemoveObject(object);
            floor->Host().Retire(object);
        }
    });
}

// A point without a cell and a cell without a room both count as outside a shop.
bool InShopRoom(const CDungeonMap& map, GridPoint cell)
{
    const CCell* at = map.GetCell(cell.x, cell.y);
    const CRoom* room = at ? map.GetRoom(at->Room) : nullptr;
    return room && room->Kind == eRoomType::Shop;
}

void Charge(CDungeonMap* map, std::int32_t amount)
{
    if (map && amount != 0)
        map->Host().AddShopDebt(amount);
}

void CheckThief(CDungeonMap* map)
{
    if (map)
        map->Host().CheckThief();
}

// The holder kind must be checked before the cast, as other kinds of holder are not items.
IItemImpl* HoldingContainer(const IItemImpl* item)
{
    if (!item || item->GetHolderKind() != eItemHolder::Sukima)
        return nullptr;
    return static_cast<IItemImpl*>(item->GetHolder());
}

// Frozen is tested first, so a container that is both frozen and cursed gives only the frozen line
// and no curse sound. No container means nothing to refuse.
bool RefuseFrozenOrCursed(CCommandController& commands, const ActorRunContext* run, const IItemImpl* container)
{
    if (!container)
        return false;
    if (container->HasStatus(kFrozen)) {
        Refuse(commands, run, Format("%sは凍っていて、とりだすことができない！", NameOf(container).c_str()), false);
        return true;
    }
    if (container->HasStatus(kCursed)) {
        Refuse(commands, run, Format("%sは呪われていて、とりだすことができない！", NameOf(container).c_str()), true);
        return true;
    }
    return false;
}

std::int32_t PricePerPlace(const IItemImpl* container)
{
    return container ? SukimaKindPricePerPlace(container) : 0;
}

// Only an empty place can go: 5 places with 3 items become 4, while 5 places with 5 items stay as
// they are and the answer is false.
bool RemovePlace(IItemImpl* container)
{
    auto* sukima = dynamic_cast<CSukimaImpl*>(container);
    if (!sukima || sukima->FreePlaces() <= 0)
        return false;
    sukima->SetCapacity(sukima->GetPlaces() - 1);
    sukima->UpdateDisplayName();
    return true;
}

void SettleSpare(CDungeonMap* map, IItemImpl* spare)
{
    if (!spare)
        return;
    RemovePlace(spare);
    if (spare->IsUnpaid())
        Charge(map, PricePerPlace(spare));
}

void SpendTagUse(CDungeonMap* map, IItemImpl* tag)
{
    auto* paper = dynamic_cast<CTagImpl*>(tag);
    if (!paper)
        return;
    // The charge comes before the use is spent, since the tag may be destroyed below. A tag
    // without a price entry gives 0, which Charge ignores.
    if (paper->IsUnpaid()) {
        const TagDesc* desc = GetTagDesc(paper->GetKind());
        Charge(map, desc && !desc->prices.empty() ? desc->prices.front().buy : 0);
    }
    // A tag on its last use drops to 0 and is destroyed here, so callers must not touch it
    // afterwards.
    if (paper->UseUp(1) <= 0)
        if (CDungeonItemManager* registry = ItemRegistry())
            registry->DestroyItem(paper, false);
}

bool CanRetrieveFrom(const IItemImpl* container)
{
    return container && SukimaKindCanRetrieve(container);
}

} // namespace ItemActionSteps
