#pragma once
// What must hold on a floor between two turns, whoever plays it: every listed actor stands
// on the map in a cell it may stand on and is that cell's occupant, its hit points lie within
// 0 and its maximum, every cell's occupant is a listed object standing there (never a retired
// one), no listed object is retired and no id is listed twice; and every item of the registry
// that lies on the floor or is carried is in exactly that one place (CheckItemPlaces). Returns
// one line per fault; empty when whole. A caller that knows of packs a behaviour keeps besides
// the actor's inventory (a stomach, a catch) names them through `otherPacks`.

#include "app/PartyCarryOver.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/CItem.h"
#include "items/IItemImpl.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

/// Every item of the registry that lies on the floor or is carried is found in exactly one
/// place: held by one listed floor item object (standing on its cell unless it flies) or listed
/// by the inventory of one listed actor, and in the place its holder fields name. Items in
/// containers, storage or set aside are not on the floor and are not looked at.
/// The packs an actor's behaviour keeps of its own, whose items the actor holds as carried.
using OtherPacks = std::function<std::vector<const CInventory*>(const CActor&)>;

inline std::string CheckItemPlaces(const CGameObjManager& objects, const CDungeonItemManager& registry,
                                   const CDungeonMap& map, const OtherPacks& otherPacks = {})
{
    std::ostringstream broken;
    std::map<const IItemImpl*, std::int32_t> places;
    for (IGameObj* object = objects.First(kGameObjItem); object; object = CGameObjManager::Next(object)) {
        const auto* floorItem = dynamic_cast<const CItem*>(object);
        const IItemImpl* item = floorItem ? floorItem->GetItem() : nullptr;
        if (!item)
            continue;
        ++places[item];
        const CCell* cell = map.GetCell(object->cell.x, object->cell.y);
        if (!object->HasFlags(kGameObjInFlight) && (!cell || cell->Occupant(kGameObjItem) != object))
            broken << "floor item " << object->GetId() << " lies on no cell\n";
        if (item->GetHolderKind() != eItemHolder::Floor || item->GetHolder() != static_cast<const IFloorItemHolder*>(floorItem))
            broken << "item " << item->GetSerial() << " on the floor names another holder\n";
    }
    for (IGameObj* object = objects.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        const auto* actor = static_cast<const CActor*>(object);
        std::vector<const CInventory*> packs = otherPacks ? otherPacks(*actor) : std::vector<const CInventory*>{};
        packs.push_back(actor->inventory.get());
        for (const CInventory* pack : packs)
            for (const IItemImpl* item : pack ? pack->Items() : std::vector<IItemImpl*>{}) {
                ++places[item];
                if (item->GetHolderKind() != eItemHolder::Inventory || item->GetOwner() != object)
                    broken << "item " << item->GetSerial() << " carried by actor " << object->GetId()
                           << " names another holder\n";
            }
    }
    // An item whose floor object was retired goes with it at the turn end.
    std::set<const IItemImpl*> leaving;
    for (IGameObj* object = objects.FirstRetired(); object; object = CGameObjManager::Next(object))
        if (const auto* floorItem = dynamic_cast<const CItem*>(object); floorItem && floorItem->GetItem())
            leaving.insert(floorItem->GetItem());
    const auto& registered = registry.Items();
    for (const IItemImpl* item : registered) {
        const eItemHolder holder = item->GetHolderKind();
        if ((holder != eItemHolder::Floor && holder != eItemHolder::Inventory) || leaving.count(item))
            continue;
        const auto found = places.find(item);
        const std::int32_t count = found == places.end() ? 0 : found->second;
        if (count != 1)
            broken << "registered item " << item->GetSerial() << " (category " << item->GetCategory() << ", kind "
                   << item->GetKind() << ", held " << (holder == eItemHolder::Floor ? "on the floor" : "in a pack")
                   << ") is in " << count << " places\n";
    }
    for (const auto& [item, count] : places)
        if (std::find(registered.begin(), registered.end(), item) == registered.end())
            broken << "an item on the floor or carried is not registered\n";
    return broken.str();
}

/// Every registered item is held somewhere that lists it (the soak checks it after each turn): a floor item object or an inventory
/// (both counted by CheckItemPlaces), a container among its contents, storage, or an aside
/// list (the registry's kept items, the carry-over record's kept items or one of its stashed
/// inventories). One line per item that no holder holds: an item lost to every list, which
/// nothing would ever free or save.
inline std::string CheckItemsHeld(const CDungeonItemManager& registry)
{
    std::ostringstream broken;
    const auto& registered = registry.Items();
    const auto listed = [](const std::vector<IItemImpl*>& items, const IItemImpl* item) {
        return std::find(items.begin(), items.end(), item) != items.end();
    };
    const auto aside = [&](const IItemImpl* item) {
        for (const auto& [kept, key] : registry.KeptItems())
            if (kept == item)
                return true;
        const PartyCarryOver& record = PartyCarryOver::Instance();
        if (listed(record.KeptItems, item))
            return true;
        for (const PartyCarryOver::ActorEntry& entry : record.Entries)
            if (listed(entry.StashedItems, item))
                return true;
        return false;
    };
    for (const IItemImpl* item : registered) {
        const eItemHolder holder = item->GetHolderKind();
        bool held = true;
        switch (holder) {
        case eItemHolder::Floor:
        case eItemHolder::Inventory: // counted by CheckItemPlaces
            held = item->GetHolder() != nullptr;
            break;
        case eItemHolder::Sukima: {
            const auto* container = static_cast<const IItemImpl*>(item->GetHolder());
            const std::vector<IItemImpl*>* contents = container ? container->Contents() : nullptr;
            held = contents && listed(*contents, item);
            break;
        }
        case eItemHolder::Storage:
        case eItemHolder::StorageSukima: // storage keeps its own lists of what it holds
            held = item->GetHolder() != nullptr;
            break;
        case eItemHolder::Aside:
            held = aside(item);
            break;
        default:
            held = false;
        }
        if (!held)
            broken << "registered item " << item->GetSerial() << " (category " << item->GetCategory() << ", kind "
                   << item->GetKind() << ", holder kind " << static_cast<std::int32_t>(holder)
                   << ") is held by no inventory, floor cell, container, storage or aside list\n";
    }
    return broken.str();
}

inline std::string CheckFloorInvariants(const CGameObjManager& objects, const CDungeonMap& map,
                                        const OtherPacks& otherPacks = {})
{
    std::ostringstream broken;
    std::set<std::int32_t> ids;
    for (std::int32_t kind = 0; kind < CGameObjManager::kKindCount; ++kind)
        for (IGameObj* object = objects.First(kind); object; object = CGameObjManager::Next(object)) {
            if (object->IsRetired())
                broken << "object " << object->GetId() << " is listed and retired\n";
            if (!ids.insert(object->GetId()).second)
                broken << "object id " << object->GetId() << " is listed twice\n";
        }
    for (IGameObj* object = objects.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        const auto* actor = static_cast<const CActor*>(object);
        if (actor->status.hp > actor->status.GetMaxHp())
            broken << "actor " << actor->GetId() << " holds HP above its maximum\n";
        if (actor->HasFlags(kGameObjOffMap))
            continue;
        const CCell* cell = map.GetCell(actor->cell.x, actor->cell.y);
        if (!cell)
            broken << "actor " << actor->GetId() << " stands off the map\n";
        else if (cell->Occupant(kGameObjActor) != actor)
            broken << "actor " << actor->GetId() << " is not its cell's occupant\n";
        else if (!actor->CanStandOn(static_cast<std::int32_t>(cell->GetTerrainClass())))
            broken << "actor " << actor->GetId() << " (kind " << static_cast<std::int32_t>(actor->status.type)
                   << ") stands at " << cell->X << "," << cell->Y << " on terrain "
                   << static_cast<std::int32_t>(cell->GetTerrainClass()) << ", where it may not\n";
    }
    for (const auto& cell : map.Cells)
        for (std::int32_t kind = 0; kind < static_cast<std::int32_t>(kObjectKindCount); ++kind) {
            const IGameObj* occupant = cell->Occupant(kind);
            if (!occupant)
                continue;
            if (occupant->IsRetired())
                broken << "cell " << cell->X << "," << cell->Y << " lists a retired object (kind " << kind << ")\n";
            else if (occupant->cell.x != cell->X || occupant->cell.y != cell->Y)
                broken << "cell " << cell->X << "," << cell->Y << " names an object (kind " << kind
                       << ") standing elsewhere\n";
            else if (!ids.count(occupant->GetId()))
                broken << "cell " << cell->X << "," << cell->Y << " names an object no list holds\n";
        }
    if (const CDungeonItemManager* registry = ItemRegistry())
        broken << CheckItemPlaces(objects, *registry, map, otherPacks);
    return broken.str();
}
