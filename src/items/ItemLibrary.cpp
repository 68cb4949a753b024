/*
 * Plugs the item library into the frame: hooks that read the description tables and item texts or
 * free both, and factories for registry and storage. Installing loads nothing by itself; the
 * registry factory looks up the storage when it runs, so a registry made without storage gets no
 * sink.
 */
#include "items/ItemLibrary.h"

#include "app/CItemManager.h"
#include "app/ItemDescTables.h"
#include "items/CDungeonItemManager.h"
#include "items/ItemDescTable.h"
#include "items/ItemTextTable.h"
#include "items/StorageItemManager.h"
#include "platform/DebugOutput.h"

namespace {

bool KeepChunk(std::int32_t chunk, lua_State* state)
{
    if (LoadItemDescTable(chunk, state))
        return true;
    platform::DebugOutput(LastItemDescError() + "\n");
    return false;
}

void Release()
{
    FreeItemDescTables();
    FreeItemTexts();
}

} // namespace

void InstallItemLibrary()
{
    InstallItemDescHooks({KeepChunk, LoadItemTexts, Release});
    DungeonItemManagers::SetFactory([] {
        auto registry = std::make_unique<CDungeonItemManager>();
        if (StorageItemManager* storage = ItemStorage())
            registry->SetStorage(&storage->Sink());
        return registry;
    });
    StorageItemManagers::SetFactory([] { return std::make_unique<StorageItemManager>(); });
}
