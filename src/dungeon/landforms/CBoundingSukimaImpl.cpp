/*
 * Takes items off the floor as they enter: unpaid goods become shop debt and are destroyed, others
 * move into storage. OnEnter decides which at once but queues the transfer with LaterOn, so the
 * item stays with its floor object until that step plays. The use count is the only state saved,
 * and together with a roll it decides when the landform closes.
 */
#include "dungeon/landforms/CBoundingSukimaImpl.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "items/CDungeonItemManager.h"
#include "items/CItem.h"
#include "items/IItemImpl.h"
#include "items/ItemTypes.h"
#include "items/StorageItemManager.h"

void CBoundingSukimaImpl::Setup()
{
    owner_->objectAnim.SetSize(110, 110);
    uses_ = 0;
}

void CBoundingSukimaImpl::Save(Serializer& out) const { out.WriteDword(static_cast<std::uint32_t>(uses_)); }

void CBoundingSukimaImpl::Load(Deserializer& in) { uses_ = in.ReadInt(); }

bool CBoundingSukimaImpl::OnEnter(CCommandController& commands, IGameObj* arriving)
{
    IItemImpl* item = LandformSteps::ItemOf(arriving);
    if (!item || item->GetCategory() == Stair)
        return false;
    CDungeonMap* map = owner_->GetMap();
    if (item->IsUnpaid()) {
        // Read now and captured by value, because the item is destroyed inside the queued step.
        const std::int32_t price = item->GetBuyPrice();
        LandformSteps::LaterOn(commands, 0.0f, *owner_, *arriving, [map, price](IGameObj& found) {
            auto* floorItem = dynamic_cast<CItem*>(&found);
            if (!floorItem)
                return;
            if (map)
                map->Host().AddShopDebt(price);
            if (IItemImpl* lost = floorItem->GetItem()) {
                floorItem->LetGoOfItem(lost);
                if (CDungeonItemManager* registry = ItemRegistry())
                    registry->DestroyItem(lost, false);
            }
            if (map)
                map->RetireObject(floorItem);
        });
    } else {
        LandformSteps::LaterOn(commands, 0.0f, *owner_, *arriving, [map](IGameObj& found) {
            auto* floorItem = dynamic_cast<CItem*>(&found);
            IItemImpl* kept = floorItem ? floorItem->GetItem() : nullptr;
            StorageItemManager* storage = ItemStorage();
            if (!kept || !storage)
                return;
            // The item leaves its floor object and the registry before storage is asked. If
            // storage refuses, both are undone below and the item lies on the floor again.
            floorItem->LetGoOfItem(kept);
            if (CDungeonItemManager* registry = ItemRegistry())
                registry->Unlist(kept);
            if (!storage->AddItem(kept)) {
                if (CDungeonItemManager* registry = ItemRegistry())
                    registry->Register(kept);
                floorItem->SetItem(kept);
                return;
            }
            if (map)
                map->RetireObject(floorItem);
        });
    }
    // Uses count on entry, before storage has accepted anything. The third use closes it without a
    // roll; the first and second each close it on a Chance of 30.
    ++uses_;
    if (uses_ >= 3 || LandformSteps::Chance(*owner_, 30))
        LandformSteps::RemovesItself(commands, *owner_);
    return true;
}
