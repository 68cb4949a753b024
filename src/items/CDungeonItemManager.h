#pragma once
// The item registry: the one owner of every item outside storage, the only place such items
// are made and destroyed. It also keeps the items set aside for later floors, the per-kind
// identification state and the name tree of the naming keyboard.

#include "app/CItemManager.h"
#include "items/ItemNameTree.h"
#include "items/UnidentifiedInfo.h"

#include <cstdint>
#include <utility>
#include <vector>

class IGameServices;
class IItemImpl;
class IItemStorageSink;
struct DropRow;

class CDungeonItemManager : public CItemManager {
public:
    /// Builds the name tree; the services give the generator, the purse and the sounds.
    explicit CDungeonItemManager(IGameServices* services = nullptr);
    /// Clear, then the name tree and the identification state go.
    ~CDungeonItemManager() override;

    void BindServices(IGameServices* services) override;
    IGameServices* GetServices() const { return services_; }
    IGameServices* GetBoundServices() const override { return services_; }
    /// Where items bound for storage go; null: they are deleted (no storage yet).
    void SetStorage(IItemStorageSink* storage) { storage_ = storage; }
    IItemStorageSink* GetStorage() const { return storage_; }
    /// Whether the current dungeon hides new items ("unidentified_item"): every floor start
    /// sets it from the dungeon (a continued run too); UnidentifyAll sets it and IdentifyAll
    /// clears it.
    void SetNewItemsHidden(bool hidden) { newItemsHidden_ = hidden; }

    /// A new registered item; Junk (Other 0) when the pair has no class or does not initialise.
    IItemImpl* CreateItem(std::int32_t category, std::int32_t kind);
    /// The item of a drop row with its value rolled in the row's range; null for no row.
    IItemImpl* CreateFromDropRow(const DropRow& row);
    /// Fills a new container with new copies of the template items (recursing into containers).
    void CreateContentsFrom(IItemImpl* container, const std::vector<IItemImpl*>& templates);
    /// Unregisters a detached item and gives it to storage (deleted while there is none).
    void HandToStorage(IItemImpl* item);
    /// Takes an item off the list without deleting it (it moves into storage).
    void Unlist(IItemImpl* item) { Unregister(item); }
    /// Lists an item that storage hands over, under a serial of its own.
    void Register(IItemImpl* item);
    /// Unregisters, detaches and deletes an item with its contents; with toStorage an item with
    /// Restoration that is not unpaid loses one Restoration and goes to storage instead.
    void DestroyItem(IItemImpl* item, bool toStorage);
    /// The registered item with that serial; null for a negative or unknown serial (the item
    /// is gone). Every item gets a serial of its own when it registers, so deferred steps name
    /// items by serial: an address may be reused by a new item before they run.
    IItemImpl* FindBySerial(std::int32_t serial) const;
    /// Releases the kept items and deletes every registered item.
    void Clear() override;
    /// Deletes every registered item that nothing holds (contents of unheld containers are
    /// taken out first).
    void PurgeDetached();
    /// The end of a floor: items on the floor or unheld go (Restoration ones to storage), the
    /// rest lose Unpaid and Frozen, forgetting ends.
    void PurgeOnLeave();

    /// Detaches the item and sets it aside under a floor key; true.
    bool KeepAside(IItemImpl* item, std::int32_t key);
    /// Moves every kept item of the key, in list order, into `out` (holder None).
    void TakeKeptItems(std::vector<IItemImpl*>& out, std::int32_t key);
    /// Destroys every kept item (toStorage true).
    void DestroyKeptItems();
    const std::vector<std::pair<IItemImpl*, std::int32_t>>& KeptItems() const { return kept_; }

    /// Identification services; each refreshes the display names it may have changed.
    bool IdentifyKind(std::int32_t category, std::int32_t kind);
    bool IdentifyCategory(std::int32_t category);
    void IdentifyAll();
    void UnidentifyAll();
    void ForgetAll();
    void SetGivenNameForKind(const char* text, std::int32_t category, std::int32_t kind);
    bool IsKindHidden(std::int32_t category, std::int32_t kind) const;

    const std::vector<IItemImpl*>& Items() const { return items_; }
    UnidentifiedInfo& Identification() { return identification_; }
    const UnidentifiedInfo& Identification() const { return identification_; }
    const ItemNameTree& NameTree() const { return nameTree_; }

    /// The registry block: the item records, the kept list and the identification block.
    /// Loading binds kept serials only to items nothing holds yet.
    void Save(Serializer& out) const override;
    void Load(Deserializer& in) override;

private:
    IItemImpl* MakeItem(std::int32_t category, std::int32_t kind);
    /// Lists the item with the next serial.
    void List(IItemImpl* item);
    void Unregister(IItemImpl* item);
    void RefreshNames(std::int32_t category, std::int32_t kind);

    IGameServices* services_ = nullptr;
    IItemStorageSink* storage_ = nullptr;
    bool newItemsHidden_ = false;
    std::vector<IItemImpl*> items_;
    // Above every serial in use: a save numbers the items from 0 and a load keeps theirs.
    std::int32_t nextSerial_ = 0;
    std::vector<std::pair<IItemImpl*, std::int32_t>> kept_;
    UnidentifiedInfo identification_;
    ItemNameTree nameTree_;
};

/// The registry when the item library's registry exists; null otherwise.
CDungeonItemManager* ItemRegistry();
