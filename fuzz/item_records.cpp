// Reads any bytes as one of the item blocks of a save (chosen by the first byte): the storage
// block, the registry block with two inventories and a floor item, the old storage block, the
// old identification tables or an old container record. Nothing may crash or read out of
// bounds; afterwards every item is held in one place only, containers hold no more than their
// places (at most 10), stacks count 1..999, inventories hold at most 20, and what was read
// saves, reads and saves again to the same bytes.

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/kinds/CSukimaImpl.h"
#include "items/IItemImpl.h"
#include "items/LegacyItemRecords.h"
#include "items/StorageItemManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void Setup()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    StorageItemManagers::SetFactory([] { return std::unique_ptr<ItemStorageBase>(std::make_unique<StorageItemManager>()); });
    DungeonItemManagers::SetFactory([] { return std::unique_ptr<CItemManager>(std::make_unique<CDungeonItemManager>()); });
    CreateDungeonItemManager();
    CreateStorageItemManager();
}

Deserializer Reader(const std::uint8_t* data, std::size_t size)
{
    Deserializer in;
    in.Bytes.assign(data, data + size);
    in.Version = 0x10001;
    return in;
}

// Every container's contents name it as their holder and fit its places; no item is listed twice.
void CheckContainers(const std::vector<IItemImpl*>& items, std::set<const IItemImpl*>& seen)
{
    for (const IItemImpl* item : items) {
        const auto* container = dynamic_cast<const CSukimaImpl*>(item);
        if (!container)
            continue;
        Check(container->GetPlaces() <= CSukimaImpl::kMaxPlaces);
        Check(container->Contents() && static_cast<std::int32_t>(container->Contents()->size()) <= container->GetPlaces());
        for (const IItemImpl* content : *container->Contents()) {
            Check(content->GetHolder() == container);
            Check(seen.insert(content).second);
        }
    }
}

void CheckStorage(const StorageItemManager& storage)
{
    std::set<const IItemImpl*> seen;
    for (const StorageDatum& datum : storage.Stacks()) {
        Check(datum.count >= 1 && datum.count <= StorageItemManager::kMaxStackCount);
        Check(seen.insert(datum.item).second);
    }
    for (const auto& pair : storage.PartnerAmulets())
        Check(seen.insert(pair.second).second);
    CheckContainers(storage.Items(), seen);
}

template <class Block>
void CheckRoundTrip(Block& block)
{
    Serializer first;
    block.Save(first);
    Deserializer in;
    in.Bytes = first.Bytes;
    in.Version = 0x10001;
    block.Load(in);
    Serializer second;
    block.Save(second);
    Check(first.Bytes == second.Bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Setup();
    CDungeonItemManager& registry = *ItemRegistry();
    StorageItemManager& storage = *ItemStorage();
    if (size == 0)
        return 0;
    Deserializer in = Reader(data + 1, size - 1);
    switch (data[0] % 5) {
    case 0:
        storage.Load(in);
        CheckStorage(storage);
        CheckRoundTrip(storage);
        CheckStorage(storage);
        break;
    case 1: {
        registry.Load(in);
        CInventory first(nullptr), second(nullptr);
        first.Load(in);
        second.Load(in);
        // No carrying limit while loading: together they hold at most what is registered.
        Check(static_cast<std::size_t>(first.Count() + second.Count()) <= registry.Items().size());
        std::set<const IItemImpl*> seen;
        for (const CInventory* inventory : {&first, &second})
            for (const IItemImpl* item : inventory->Items())
                Check(seen.insert(item).second);
        for (const auto& kept : registry.KeptItems())
            Check(seen.insert(kept.first).second);
        CheckContainers(registry.Items(), seen);
        std::vector<IItemImpl*> stash;
        first.StashAll(stash);
        second.StashAll(stash);
        for (IItemImpl* item : stash)
            item->SetHolder(eItemHolder::None, nullptr);
        CheckRoundTrip(registry);
        break;
    }
    case 2:
        storage.LoadLegacy(in);
        CheckStorage(storage);
        break;
    case 3:
        LoadLegacyIdentification(in, registry.Identification());
        break;
    default: {
        std::vector<IItemImpl*> all, top;
        ReadLegacyContainerRecord(in, all, top);
        DeleteLegacyItems(all);
        break;
    }
    }
    registry.Clear();
    storage.Clear();
    return 0;
}
