#pragma once
// The floor map's population questions answered for the run: the party carry-over record,
// the item registry and storage, identification, the partners' amulets, and the run's shop.

#include "dungeon/map/IFloorPopulationHost.h"

class CDungeon;
class CShop;

class DungeonPopulationHost : public IFloorPopulationHost {
public:
    explicit DungeonPopulationHost(CDungeon& run) : run_(run) {}

    /// The shop the shop questions go to (null: a floor without a shop).
    void SetShop(CShop* shop) { shop_ = shop; }

    void RestoreLeaderItems(IGameObj* leader) override;
    void RestoreParty(IGameObj* leader, bool keepItems) override;
    void ReturnInventoryToStorage(IGameObj* leader) override;
    bool CreateInInventory(IGameObj* actor, std::int32_t category, std::int32_t kind) override;
    /// The carry-over record's starting-drug byte.
    std::int32_t StartingDrugKind() override;
    void UnidentifyAll() override;
    void IdentifyCategory(std::int32_t category) override;
    void IdentifyAll() override;
    /// What the item registry set aside for this floor (a stolen item reappearing).
    std::vector<IItemImpl*> TakeKeptItems(std::int32_t floorIndex) override;
    /// The carry-over record's kept items, in order: the stronghold shop sells them back.
    std::vector<IItemImpl*> TakeCarryOverItems() override;

    std::int32_t ActorHp(const IGameObj* actor) override;
    void SetActorCategory(IGameObj* actor, std::int32_t category) override;
    std::int32_t Friendship(const IGameObj* actor) override;
    void KeepPartnerAmulet(IGameObj* actor) override;
    void ReturnPartnerAmulet(IGameObj* actor) override;
    void PutToSleep(IGameObj* actor) override;

    IItemImpl* CreateItem(std::int32_t category, std::int32_t kind) override;
    bool IsSellable(const IItemImpl* item) override;
    void SetUnpaid(IItemImpl* item) override;

    void BindShopRoom(std::int32_t room) override;
    void AddShopKeeper(std::int32_t index, GridPoint cell) override;
    void RebindShop(std::int32_t room) override;
    /// The progress record's stronghold hold value.
    std::int32_t StrongholdHold() override;
    bool IsThief() override;
    void SetMonsterHouseIndex(std::int32_t index) override;

private:
    CDungeon& run_;
    CShop* shop_ = nullptr;
};
