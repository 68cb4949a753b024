/*
 * Keeps one item out of play until a basket is opened, then drops it on the basket's cell. Setup
 * draws the item by weight and holds it aside; Load replaces it with the one whose serial was
 * saved. OnInteract asks CanOpen, then queues the puff, the item's release and the basket's
 * removal. An item still inside when the object dies is destroyed with it, so the pointer is
 * cleared wherever the item leaves.
 */
#include "dungeon/landforms/CBasketImpl.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "dungeon/DropRow.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdSetVisibility.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "items/CDungeonItemManager.h"
#include "items/IItemImpl.h"
#include "items/ItemTypes.h"

#include <array>
#include <vector>

namespace {
// The partner kind each rare basket (18 to 21) needs in the party.
constexpr std::array<std::int32_t, 4> kOpeners{18, 58, 45, 30};
constexpr std::int32_t kPuffEffect = 47, kPuffSound = 21;
} // namespace

CBasketImpl::~CBasketImpl() { DestroyItem(); }

void CBasketImpl::DestroyItem()
{
    // The member is cleared before the item is released and destroyed, so the basket never keeps a
    // pointer to a destroyed item, and a second call does nothing.
    IItemImpl* item = item_;
    item_ = nullptr;
    if (!item)
        return;
    item->SetHolder(eItemHolder::None, nullptr);
    if (CDungeonItemManager* registry = ItemRegistry())
        registry->DestroyItem(item, false);
}

void CBasketImpl::Setup()
{
    owner_->objectAnim.SetSize(110, 110);
    CDungeonMap* map = owner_->GetMap();
    DungeonDescription* description = map ? map->GetDescription() : nullptr;
    CDungeonItemManager* registry = ItemRegistry();
    // An item already held stays, so running Setup again neither draws a second one nor loses the
    // first.
    if (!description || !registry || item_)
        return;
    std::vector<const DropRow*> rows;
    description->GetBasketRows(owner_->GetKind(), rows);
    if (rows.empty())
        return;
    if (const DropRow* row = PickWeightedEntry(rows, map->Random())) {
        item_ = registry->CreateFromDropRow(*row);
        if (item_)
            item_->SetHolder(eItemHolder::Aside, owner_);
    }
}

void CBasketImpl::Save(Serializer& out) const
{
    // An empty basket writes -1 as a dword; Load reads it back as a signed value and its test for
    // a negative serial leaves the basket empty.
    out.WriteDword(static_cast<std::uint32_t>(item_ ? item_->GetSerial() : -1));
}

void CBasketImpl::Load(Deserializer& in)
{
    // Setup may already have drawn an item, which must go before the saved one takes its place.
    DestroyItem();
    const std::int32_t serial = in.ReadInt();
    CDungeonItemManager* registry = ItemRegistry();
    if (serial < 0 || !registry)
        return;
    item_ = registry->FindBySerial(serial);
    if (item_)
        item_->SetHolder(eItemHolder::Aside, owner_);
}

bool CBasketImpl::CanOpen() const
{
    const std::int32_t kind = owner_->GetKind();
    if (kind == LandformKind::ClearSkyBasket || kind == LandformKind::CloudyBasket)
        return true;
    if (kind < LandformKind::StormBasket || kind > LandformKind::MistyRainBasket)
        return false;
    // The rare kinds index the table from 0: kind 20 gives index 2, so a partner of type 45 is
    // needed. Without a map the loop does not run and the basket stays shut.
    const std::int32_t needed = kOpeners[static_cast<std::size_t>(kind - LandformKind::StormBasket)];
    CDungeonMap* map = owner_->GetMap();
    for (std::int32_t i = 0; map && i < map->PartnerCount; ++i) {
        const CActor* partner = LandformSteps::AsActor(map->Partners[static_cast<std::size_t>(i)]);
        if (partner && partner->status.type == needed)
            return true;
    }
    return false;
}

bool CBasketImpl::OnInteract(CCommandController& commands, CActor*)
{
    if (!CanOpen())
        return false;
    opened_ = 1;
    if (LandformSteps::IsVisible(*owner_, owner_->cell)) {
        commands.AddCommand(new CCmdSetVisibility(owner_, false, 0.0f));
        if (CGameObjManager* objects = CGameObjManager::GetInstance())
            if (CEffect* puff = HitSteps::CreateCellEffect(*objects, kPuffEffect, owner_->cell, {2.0f, 2.0f}, {50.0f, 25.0f})) {
                puff->playRate = 1.5f;
                puff->SetPriority(kPriorityAboveSorted);
                commands.AddCommand(new CCmdPlayOneShotEffect(puff, 0.0f));
            }
        LandformSteps::Se(commands, kPuffSound);
    }
    // The step reads item_ when it plays, not now, and clears it as the item passes to the floor.
    // It is queued ahead of the removal because the destructor would destroy an item still inside.
    if (item_) {
        LandformSteps::LaterOn(commands, 0.0f, *this, [](CBasketImpl& basket) {
            IItemImpl* item = basket.item_;
            basket.item_ = nullptr;
            if (!item)
                return;
            item->SetHolder(eItemHolder::None, nullptr);
            LandformSteps::DropItem(item, basket.owner_->cell);
        });
    }
    LandformSteps::RemovesItself(commands, *owner_);
    return true;
}
