#pragma once
// What the floor map asks of the run when it populates a floor and fills its special rooms,
// beyond IFloorMapHost: the party's carry-over at the start of a dungeon visit, items made into
// inventories and the identification tables, the items kept for a floor, the partners'
// category, friendship and special amulets, the shop's room and keepers, and the progress
// record's monster-house index. The dungeon run implements it over the carry-over record, the
// item registry, storage and the shop; tests implement it with a recording double.

#include "game/objects/GridPoint.h"

#include <cstdint>
#include <vector>

class IGameObj;
class IItemImpl;

class IFloorPopulationHost {
public:
    virtual ~IFloorPopulationHost() = default;

    // The start of a dungeon visit.
    /// Gives the leader back its equipment and inventory from the carry-over record.
    virtual void RestoreLeaderItems(IGameObj* leader) = 0;
    /// Restores the party from the carry-over record, with its items or empty-handed.
    virtual void RestoreParty(IGameObj* leader, bool keepItems) = 0;
    /// Moves the leader's whole inventory into storage.
    virtual void ReturnInventoryToStorage(IGameObj* leader) = 0;
    /// Creates an item of the kind in the actor's inventory; false when it cannot be made.
    virtual bool CreateInInventory(IGameObj* actor, std::int32_t category, std::int32_t kind) = 0;
    /// The drug kind the carry-over record's starting-drug byte names.
    virtual std::int32_t StartingDrugKind() = 0;
    /// Identification: every table reset, one category identified, or everything identified.
    virtual void UnidentifyAll() = 0;
    virtual void IdentifyCategory(std::int32_t category) = 0;
    virtual void IdentifyAll() = 0;
    /// The items the registry keeps for the floor (taken out of its keeping).
    virtual std::vector<IItemImpl*> TakeKeptItems(std::int32_t floorIndex) = 0;

    // Actors.
    virtual std::int32_t ActorHp(const IGameObj* actor) = 0;
    /// Switches the actor's controller to the category (eActorCategory).
    virtual void SetActorCategory(IGameObj* actor, std::int32_t category) = 0;
    virtual std::int32_t Friendship(const IGameObj* actor) = 0;
    /// Storage keeps the partner's special amulet, or gives back the one it keeps for its type.
    virtual void KeepPartnerAmulet(IGameObj* actor) = 0;
    virtual void ReturnPartnerAmulet(IGameObj* actor) = 0;
    /// Puts the actor into a deep sleep (Slumber, its default length).
    virtual void PutToSleep(IGameObj* actor) = 0;

    // Items.
    /// A new registered item; null when it cannot be made.
    virtual IItemImpl* CreateItem(std::int32_t category, std::int32_t kind) = 0;
    virtual bool IsSellable(const IItemImpl* item) = 0;
    virtual void SetUnpaid(IItemImpl* item) = 0;

    // The shop and the progress record.
    /// The shop takes the room as its room (its keeper list emptied).
    virtual void BindShopRoom(std::int32_t room) = 0;
    /// A keeper for an entrance or keeper cell (0 the shopkeeper, others guards).
    virtual void AddShopKeeper(std::int32_t index, GridPoint cell) = 0;
    /// A resumed floor's shop binds its room again.
    virtual void RebindShop(std::int32_t room) = 0;
    /// The thief flag of the dungeon state.
    virtual bool IsThief() = 0;
    /// Stores the floor's monster-house record index (-1 none) in the progress record.
    virtual void SetMonsterHouseIndex(std::int32_t index) = 0;
};
