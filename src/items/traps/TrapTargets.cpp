/*
 * Walks the inventory once and collects pointers to the unequipped items; the items stay where
 * they are.
 */
#include "items/traps/TrapTargets.h"

#include "items/CInventory.h"
#include "items/IItemImpl.h"

std::vector<IItemImpl*> UnequippedItems(CActor& actor)
{
    std::vector<IItemImpl*> items;
    for (IItemImpl* item : InventoryOf(actor).Items())
        if (!item->HasStatus(kItemEquipped))
            items.push_back(item);
    return items;
}
