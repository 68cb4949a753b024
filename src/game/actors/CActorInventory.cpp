/*
 * Puts items into an actor's inventory, counts and filters them, and swaps one kind of item for a
 * talisman. The item host owns the list of carried items, and the actor keeps only its three
 * equipment slots. Without a host, lookups come back empty and changes do nothing.
 */
#include "game/actors/CActor.h"
#include "game/actors/IActorItemHost.h"

namespace {
constexpr std::int32_t kInventoryLimit = 20;
constexpr std::int32_t kApotropaic = 62;
constexpr std::int32_t kDangerousTalisman = 18;
} // namespace

IItemImpl* CActor::PutInInventory(IItemImpl* item)
{
    IActorItemHost* items = run ? run->items : nullptr;
    if (!item || !items || items->CountCarriedItems(*this) >= kInventoryLimit)
        return nullptr;
    items->PutInInventory(*this, item);
    return items->IsInInventoryOf(item, *this) ? item : nullptr;
}

IItemImpl* CActor::GetItemAt(std::int32_t index) const
{
    IActorItemHost* items = run ? run->items : nullptr;
    return items ? items->CarriedItem(*this, index) : nullptr;
}

std::int32_t CActor::CountCarriedItems() const
{
    IActorItemHost* items = run ? run->items : nullptr;
    if (!items)
        return 0;
    std::int32_t count = 0;
    // A kItemSukima item counts itself plus its contents, so one holding three items adds 4.
    for (IItemImpl* item : items->InventoryItems(*this))
        count += 1 + (items->Category(item) == kItemSukima ? items->ContentsCount(item) : 0);
    return count;
}

bool CActor::CollectItemsByCategory(std::vector<IItemImpl*>& out, std::uint32_t categoryMask) const
{
    out.clear();
    IActorItemHost* items = run ? run->items : nullptr;
    if (!items)
        return false;
    for (IItemImpl* item : items->InventoryItems(*this)) {
        const bool equipped = item == weapon_ || item == shield_ || item == amulet_;
        const std::int32_t category = items->Category(item);
        // The range test keeps the shift within the 32 bits of the mask. Equipped items are left
        // out even when their category matches.
        if (!equipped && category >= 0 && category < 32 && (categoryMask & (1u << category)))
            out.push_back(item);
    }
    return !out.empty();
}

IItemImpl* CActor::ReplaceApotropaicAmulet(IItemImpl* item)
{
    IActorItemHost* items = run ? run->items : nullptr;
    if (!item || !items || items->CountAbility(item, kApotropaic) < 1)
        return nullptr;
    UnequipAmulet();
    // The item is destroyed below: no slot may keep it.
    if (item == weapon_)
        UnequipWeapon();
    if (item == shield_)
        UnequipShield();
    IItemImpl* talisman = items->CreateItem(kItemAmulet, kDangerousTalisman);
    if (!talisman)
        return nullptr;
    // The exchange must come before EquipAmulet, which refuses an item that is not in this actor's
    // inventory.
    items->ExchangeHolder(item, talisman);
    items->DestroyItem(item, false);
    EquipAmulet(talisman);
    return talisman;
}
