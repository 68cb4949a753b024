/*
 * Answers a floor population's questions from public fields that a test sets beforehand, and turns
 * its commands into entries in lists the test reads afterwards. Restoring, storing and
 * identify-all calls go by name into one list, which keeps their order; calls whose arguments
 * matter go into lists of their own, ordered only among themselves. Some commands that change an
 * actor also write to the fake behind it, so the map host's later answers agree. A real actor has
 * no fake, so for it those writes are skipped and the defaults are answered. Kept and carried-over
 * items are handed out once: taking them empties their store.
 */
#pragma once
// The run's population services as a recording double: it records the carry-over, item,
// identification, partner and shop calls a floor's population makes, over the recording map
// host's fakes.

#include "support/RecordingMapHost.h"

#include "dungeon/map/IFloorPopulationHost.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class RecordingPopulationHost : public IFloorPopulationHost {
public:
    explicit RecordingPopulationHost(RecordingMapHost& map) : map_(map) {}

    // GCC 12 false positive (-O2 and above): it sees the inlined move of a long string read past the
    // short-string buffer it does not use.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
    void RestoreLeaderItems(IGameObj*) override { Calls.push_back("RestoreLeaderItems"); }
    void RestoreParty(IGameObj*, bool keepItems) override
    {
        Calls.push_back(keepItems ? "RestoreParty(keep)" : "RestoreParty(empty)");
    }
    // Zeroes the same count that the map host's InventoryCount answers from, so a fake leader
    // looks empty-handed straight afterwards.
    void ReturnInventoryToStorage(IGameObj* leader) override
    {
        Calls.push_back("ReturnInventoryToStorage");
        if (FakeFloorObject* fake = RecordingMapHost::FakeOnly(leader))
            fake->InventoryCount = 0;
    }
#pragma GCC diagnostic pop
    bool CreateInInventory(IGameObj* actor, std::int32_t category, std::int32_t kind) override
    {
        // Recorded as (category, kind) for real actors too; only the fake's count depends on there
        // being a fake. No item is made, and the result is true even for a large count, so a full
        // inventory is never simulated.
        Created.push_back({category, kind});
        if (FakeFloorObject* fake = RecordingMapHost::FakeOnly(actor))
            ++fake->InventoryCount;
        return true;
    }
    std::int32_t StartingDrugKind() override { return StartingDrug; }
    void UnidentifyAll() override { Calls.push_back("UnidentifyAll"); }
    void IdentifyCategory(std::int32_t category) override { Identified.push_back(category); }
    void IdentifyAll() override { Calls.push_back("IdentifyAll"); }
    std::vector<IItemImpl*> TakeKeptItems(std::int32_t floorIndex) override
    {
        // Indexing adds an empty entry for a floor the test never filled, so the result is then an
        // empty list. The erase drops that entry again and makes a second take for the same floor
        // come back empty.
        auto kept = std::move(Kept[floorIndex]);
        Kept.erase(floorIndex);
        return kept;
    }
    std::vector<IItemImpl*> TakeCarryOverItems() override { return std::exchange(CarriedOver, {}); }

    std::int32_t ActorHp(const IGameObj* actor) override
    {
        auto it = Hp.find(actor);
        // An actor without an entry has 10 HP, so a test lists only the actors whose HP matters.
        // An entry of 0 is answered as 0, not as the default.
        return it == Hp.end() ? 10 : it->second;
    }
    void SetActorCategory(IGameObj* actor, std::int32_t category) override
    {
        if (FakeFloorObject* fake = RecordingMapHost::FakeOnly(actor))
            fake->Category = category;
    }
    std::int32_t Friendship(const IGameObj* actor) override
    {
        const FakeFloorObject* fake = RecordingMapHost::FakeOnly(actor);
        return fake ? fake->Friendship : 0;
    }
    void KeepPartnerAmulet(IGameObj* actor) override { AmuletsKept.push_back(actor); }
    void ReturnPartnerAmulet(IGameObj* actor) override { AmuletsReturned.push_back(actor); }
    void PutToSleep(IGameObj* actor) override { Asleep.push_back(actor); }

    IItemImpl* CreateItem(std::int32_t category, std::int32_t kind) override
    {
        IFloorMapHost::FloorItemFacts facts;
        facts.Category = category;
        facts.Kind = kind;
        // Both numbers must match: category 10 with kind 17 sets the flag, while category 10 with
        // kind 16 leaves it off.
        facts.WarpTrap = category == 10 && kind == 17;
        return map_.MakeItem(facts);
    }
    /// Unpaid goods are not for sale; an item of category Stair (13) is never sold.
    bool IsSellable(const IItemImpl* item) override
    {
        // The cast is needed only because ItemOf takes a non-const pointer; the item is just read
        // here.
        const FakeItem* fake = RecordingMapHost::ItemOf(const_cast<IItemImpl*>(item));
        return !fake->Facts.Unpaid && fake->Facts.Category != 13;
    }
    // Sets the flag that IsSellable reads, so an item marked once is refused when it is asked
    // about again.
    void SetUnpaid(IItemImpl* item) override { RecordingMapHost::ItemOf(item)->Facts.Unpaid = true; }

    void BindShopRoom(std::int32_t room) override { ShopRooms.push_back(room); }
    void AddShopKeeper(std::int32_t index, GridPoint cell) override { Keepers.push_back({index, cell}); }
    void RebindShop(std::int32_t room) override { Rebound.push_back(room); }
    std::int32_t StrongholdHold() override { return HoldValue; }
    bool IsThief() override { return Thief; }
    void SetMonsterHouseIndex(std::int32_t index) override { MonsterHouseIndex = index; }

    std::vector<std::string> Calls;
    std::vector<std::pair<std::int32_t, std::int32_t>> Created;
    std::vector<std::int32_t> Identified;
    std::map<std::int32_t, std::vector<IItemImpl*>> Kept;
    std::vector<IItemImpl*> CarriedOver;
    std::int32_t HoldValue = 0;
    // Keyed by the object's address, so an entry holds for that one actor object only.
    std::map<const IGameObj*, std::int32_t> Hp;
    std::vector<IGameObj*> AmuletsKept, AmuletsReturned, Asleep;
    std::vector<std::int32_t> ShopRooms, Rebound;
    std::vector<std::pair<std::int32_t, GridPoint>> Keepers;
    std::int32_t StartingDrug = 7;
    bool Thief = false;
    // Stays -2 until SetMonsterHouseIndex is called.
    std::int32_t MonsterHouseIndex = -2;

private:
    // Held by reference and used by CreateItem, so the map host must outlive this object.
    RecordingMapHost& map_;
};
