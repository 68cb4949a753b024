/*
 * Keeps an item's serial, -1 for a null item, and searches the registry again on each Get.
 */
#include "items/ItemHandle.h"

#include "items/CDungeonItemManager.h"
#include "items/IItemImpl.h"

ItemHandle::ItemHandle(const IItemImpl* item)
    : serial_(item ? item->GetSerial() : -1)
{
}

IItemImpl* ItemHandle::Get() const
{
    const CDungeonItemManager* registry = ItemRegistry();
    return registry ? registry->FindBySerial(serial_) : nullptr;
}
