// Round-trips the item blocks of a full save: a registry of 2,000 items (containers with
// contents among them) and a storage of 2,560 stacks, each written and read back in memory.
// Reports the CPU milliseconds of one save and one load of each.

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "items/CDungeonItemManager.h"
#include "items/kinds/CSukimaImpl.h"
#include "items/IItemImpl.h"
#include "items/StorageItemManager.h"
#include "support/BenchReport.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <time.h>

namespace {

constexpr int kRounds = 20;
constexpr int kRegistryItems = 2000;

double CpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

template <class Block>
void Measure(const char* name, Block& block)
{
    Serializer out;
    double save = 0, load = 0;
    for (int round = 0; round < kRounds; ++round) {
        out.Reset();
        const double start = CpuMs();
        block.Save(out);
        save += CpuMs() - start;
        Deserializer in;
        in.Bytes = out.Bytes;
        const double middle = CpuMs();
        block.Load(in);
        load += CpuMs() - middle;
    }
    bench::Report(std::string(name) + " save", save / kRounds, "ms");
    bench::Report(std::string(name) + " load", load / kRounds, "ms");
    bench::Report(std::string(name) + " block", static_cast<double>(out.Bytes.size()), "bytes");
}

} // namespace

int main()
{
    StorageItemManagers::SetFactory([] { return std::unique_ptr<ItemStorageBase>(std::make_unique<StorageItemManager>()); });
    DungeonItemManagers::SetFactory([] { return std::unique_ptr<CItemManager>(std::make_unique<CDungeonItemManager>()); });
    CreateDungeonItemManager();
    CreateStorageItemManager();
    CDungeonItemManager& registry = *ItemRegistry();
    StorageItemManager& storage = *ItemStorage();

    // Every tenth item is a container holding the next few.
    for (int n = 0; static_cast<int>(registry.Items().size()) < kRegistryItems; ++n) {
        if (n % 10 == 0) {
            auto* container = static_cast<CSukimaImpl*>(registry.CreateItem(Sukima, n % 15));
            container->SetCapacity(5);
            for (int k = 0; k < 3; ++k)
                container->Insert(registry.CreateItem(Drug, k));
        } else {
            IItemImpl* item = registry.CreateItem(n % 3 == 0 ? Weapon : Food, n % 14);
            item->SetStatus(n % 2 ? kItemCursed : 0);
        }
    }
    // One stack per kind and status: 2,560 stacks of varied counts.
    for (int n = 0; storage.CountStacks() < static_cast<std::int32_t>(StorageItemManager::kMaxStacks); ++n) {
        IItemImpl* item = storage.CreateItem(Weapon, n % 28);
        item->SetDisguise(static_cast<std::int16_t>(n / 28), 0);
        storage.AddCopy(item);
        storage.DestroyItem(item);
    }
    Measure("item_records registry of 2000 items", registry);
    Measure("item_records storage of 2560 stacks", storage);
    if (storage.CountStacks() != static_cast<std::int32_t>(StorageItemManager::kMaxStacks) ||
        registry.Items().size() < static_cast<std::size_t>(kRegistryItems))
        return EXIT_FAILURE;
    DeleteStorageItemManager();
    DeleteDungeonItemManager();
    return 0;
}
