/*
 * Carries out what the floor map needs while it fills a floor with the party, items and
 * shopkeepers. Requests about actors are cast to the concrete actor first and ignored, or answered
 * with 0 or false, when that fails. Carry-over questions go to the party record, item questions to
 * the registry or storage, and shop calls to the bound shop, each skipped when its target is
 * absent. The run supplies the map, the services and the state flags at the moment of the call.
 */
#include "dungeon/run/DungeonPopulationHost.h"

#include "app/GameProgressData.h"
#include "app/IGameServices.h"
#include "app/PartyCarryOver.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/run/CDungeon.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/shop/CShop.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"
#include "items/StorageItemManager.h"

namespace {

// Null for a null pointer or an object that is no actor; the const_cast serves the read-only
// questions too.
CActor* DungeonPopulationHostAsActor(const IGameObj* object)
{
    return dynamic_cast<CActor*>(const_cast<IGameObj*>(object));
}

} // namespace

void DungeonPopulationHost::RestoreLeaderItems(IGameObj* leader)
{
    if (CActor* actor = DungeonPopulationHostAsActor(leader))
        PartyCarryOver::RestoreLeaderItems(*actor);
}

void DungeonPopulationHost::RestoreParty(IGameObj*, bool keepItems)
{
    // The flag is turned round on the way: keepItems true is passed to the carry-over as false.
    // The leader argument is not used, since the party is restored through the run's map.
    if (CDungeonMap* map = run_.GetMap())
        PartyCarryOver::RestoreParty(*map, !keepItems);
}

void DungeonPopulationHost::ReturnInventoryToStorage(IGameObj* leader)
{
    if (CActor* actor = DungeonPopulationHostAsActor(leader))
        InventoryOf(*actor).ReturnToStorage();
}

bool DungeonPopulationHost::CreateInInventory(IGameObj* actor, std::int32_t category, std::int32_t kind)
{
    CActor* real = DungeonPopulationHostAsActor(actor);
    // True only if the inventory really returned an item, so the caller can tell when nothing was
    // created.
    return real && InventoryOf(*real).CreateItem(category, kind) != nullptr;
}

std::int32_t DungeonPopulationHost::StartingDrugKind() { return PartyCarryOver::Instance().StartingDrug; }

void DungeonPopulationHost::UnidentifyAll()
{
    if (CDungeonItemManager* registry = ItemRegistry())
        registry->UnidentifyAll();
}

void DungeonPopulationHost::IdentifyCategory(std::int32_t category)
{
    if (CDungeonItemManager* registry = ItemRegistry())
        registry->IdentifyCategory(category);
}

void DungeonPopulationHost::IdentifyAll()
{
    if (CDungeonItemManager* registry = ItemRegistry())
        registry->IdentifyAll();
}

std::vector<IItemImpl*> DungeonPopulationHost::TakeKeptItems(std::int32_t floorIndex)
{
    std::vector<IItemImpl*> items;
    // The registry fills the vector for this floor index; without a registry it stays empty.
    if (CDungeonItemManager* registry = ItemRegistry())
        registry->TakeKeptItems(items, floorIndex);
    return items;
}

std::vector<IItemImpl*> DungeonPopulationHost::TakeCarryOverItems()
{
    std::vector<IItemImpl*> items;
    // These come from the party record and need no registry, unlike the items of TakeKeptItems,
    // and no floor index is involved.
    PartyCarryOver::TakeKeptItems(items);
    return items;
}

std::int32_t DungeonPopulationHost::ActorHp(const IGameObj* actor)
{
    const CActor* real = DungeonPopulationHostAsActor(actor);
    return real ? real->GetHP() : 0;
}

void DungeonPopulationHost::SetActorCategory(IGameObj* actor, std::int32_t category)
{
    if (CActor* real = DungeonPopulationHostAsActor(actor))
        real->SetCategory(category);
}

std::int32_t DungeonPopulationHost::Friendship(const IGameObj* actor)
{
    const CActor* real = DungeonPopulationHostAsActor(actor);
    // Friendship is stored in the satiety field, the same one DungeonMapHost::SetFriendship
    // writes.
    return real ? real->status.satiety : 0;
}

void DungeonPopulationHost::KeepPartnerAmulet(IGameObj* actor)
{
    StorageItemManager* storage = ItemStorage();
    // Both the actor and the storage must be there; otherwise the amulet is left alone.
    // ReturnPartnerAmulet has the same rule.
    if (CActor* real = DungeonPopulationHostAsActor(actor); real && storage)
        storage->KeepPartnerAmulet(real);
}

void DungeonPopulationHost::ReturnPartnerAmulet(IGameObj* actor)
{
    StorageItemManager* storage = ItemStorage();
    if (CActor* real = DungeonPopulationHostAsActor(actor); real && storage)
        storage->ReturnPartnerAmulet(real);
}

void DungeonPopulationHost::PutToSleep(IGameObj* actor)
{
    // Sleep is the ordinary Slumber condition, so it can be queried and lifted like other
    // conditions.
    if (CActor* real = DungeonPopulationHostAsActor(actor))
        real->AddCondition(Slumber, -1);
}

IItemImpl* DungeonPopulationHost::CreateItem(std::int32_t category, std::int32_t kind)
{
    CDungeonItemManager* registry = ItemRegistry();
    return registry ? registry->CreateItem(category, kind) : nullptr;
}

bool DungeonPopulationHost::IsSellable(const IItemImpl* item)
{
    // Unpaid goods are refused before the item's own rule is asked, so shop stock cannot be sold
    // back to the shop.
    return item && !item->IsUnpaid() && item->IsSellable();
}

void DungeonPopulationHost::SetUnpaid(IItemImpl* item)
{
    if (item)
        item->SetUnpaid();
}

// With no shop bound this and the other two shop calls do nothing, so a floor without a shop can
// go through the same steps.
void DungeonPopulationHost::BindShopRoom(std::int32_t room)
{
    if (shop_)
        shop_->BindRoom(room);
}

void DungeonPopulationHost::AddShopKeeper(std::int32_t index, GridPoint cell)
{
    if (shop_)
        shop_->AddKeeper(index, cell);
}

void DungeonPopulationHost::RebindShop(std::int32_t room)
{
    if (shop_)
        shop_->Rebind(room);
}

std::int32_t DungeonPopulationHost::StrongholdHold()
{
    IGameServices* services = run_.GetServices();
    // Gives 0 while the run has no services; once there are services, the progress record must
    // exist too.
    return services ? services->GetProgressData()->StrongholdHold() : 0;
}

bool DungeonPopulationHost::IsThief()
{
    // Tests one bit of the run's state flags, so other flags set at the same time do not change
    // the answer.
    return (run_.DungeonStateFlags() & CShop::kThiefFlag) != 0;
}

void DungeonPopulationHost::SetMonsterHouseIndex(std::int32_t index)
{
    // The index is kept in the current floor's BgmOverride and cut to 16 bits, so it must fit that
    // range. Without services nothing is stored.
    if (IGameServices* services = run_.GetServices())
        services->GetProgressData()->CurrentFloor.BgmOverride = static_cast<std::int16_t>(index);
}
