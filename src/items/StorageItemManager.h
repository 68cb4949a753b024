#pragma once
// The storage of items between runs: stacks of equal items (at most 999 each, at most 2560
// stacks) and the special amulets of partners who are out of the party. Every item it holds is
// its own: each stack's item, the contents of stored containers at any depth, the kept amulets.

#include "app/ItemStorageBase.h"
#include "items/IItemStorageSink.h"
#include "items/ItemTypes.h"

#include <cstdint>
#include <utility>
#include <vector>

class CActor;
class IItemImpl;

/// One stack: the item that stands for it and how many it holds (1..999).
struct StorageDatum {
    IItemImpl* item = nullptr;
    std::int32_t count = 0;
};

class StorageItemManager : public ItemStorageBase {
public:
    static constexpr std::int32_t kMaxStackCount = 999;
    static constexpr std::size_t kMaxStacks = 2560;
    static constexpr std::int32_t kPartnerKeys = 4;

    StorageItemManager();
    ~StorageItemManager() override;

    /// Empties the stacks and the partner list and deletes every owned item.
    void Clear() override;
    /// The number of stacks, or of stacks whose item has the category (>= 0).
    std::int32_t CountStacks(std::int32_t category = -1) const;
    /// The n-th stack (of the category when >= 0); null outside.
    StorageDatum* GetDatum(std::int32_t n, std::int32_t category = -1);
    /// The first stack holding the item itself or an item the same as it; null when none.
    StorageDatum* FindDatum(const IItemImpl* item);
    /// A new owned item in no stack; null when it cannot be made.
    IItemImpl* CreateItem(std::int32_t category, std::int32_t kind);
    /// One more item of a kind: an open stack of the kind grows, else a new stack; null for
    /// money, tags and containers, or when storage is full.
    StorageDatum* AddNew(std::int32_t category, std::int32_t kind);
    /// Stores an existing item (merged into an equal stack, or a new stack). Null when it is
    /// refused (its equal stack holds 999, or storage is full): the item is left untouched
    /// where it was, and the caller keeps it.
    const StorageDatum* AddItem(IItemImpl* item);
    /// Stores a copy of an item; null when the equal stack is full or storage is full.
    StorageDatum* AddCopy(const IItemImpl* item);
    /// Hands an item from storage to the registry: a stack of more gives a copy, a stack of one
    /// its own item; a stored container's content comes out as it is. Null for a kept amulet.
    IItemImpl* TakeOut(IItemImpl* item);
    /// Removes an owned item from its stack and the partner list and deletes it with its contents.
    void DestroyItem(IItemImpl* item);
    /// A leaving partner's special amulet is kept under its key; false (the amulet destroyed,
    /// Restoration honoured) when the key already keeps one, or no such amulet is worn.
    bool KeepPartnerAmulet(CActor* actor);
    /// A copy of a special amulet kept under a key 0..3; false when the key is taken.
    bool KeepAmuletCopy(std::int32_t key, const IItemImpl* amulet);
    /// A joining partner gets its kept amulet back, equipped; false when none is kept or its
    /// inventory is full (the amulet then stays kept).
    bool ReturnPartnerAmulet(CActor* actor);
    /// Sorts the stacks stably by CompareStorageData.
    void SortStacks();

    void Save(Serializer& out) const override;
    void Load(Deserializer& in) override;
    void LoadLegacy(Deserializer& in) override;

    const std::vector<IItemImpl*>& Items() const { return items_; }
    const std::vector<StorageDatum>& Stacks() const { return stacks_; }
    const std::vector<std::pair<std::int32_t, IItemImpl*>>& PartnerAmulets() const { return partners_; }
    /// What the registry hands items bound for storage to; a refused item is deleted there.
    IItemStorageSink& Sink() { return sink_; }

private:
    class RegistrySink : public IItemStorageSink {
    public:
        explicit RegistrySink(StorageItemManager& storage) : storage_(storage) {}
        void AddItem(IItemImpl* item) override;
        void SortStacks() override { storage_.SortStacks(); }

    private:
        StorageItemManager& storage_;
    };

    StorageDatum* StackOf(const IItemImpl* item);
    /// Moves an item (and a container's contents) from the registry's list into this one.
    void Adopt(IItemImpl* item, eItemHolder kind, void* holder);
    /// Moves an item (and a container's contents) from this list into the registry's.
    void Release(IItemImpl* item);
    void Unlist(IItemImpl* item);
    void DeleteUnheld();

    std::vector<IItemImpl*> items_;
    std::vector<StorageDatum> stacks_;
    std::vector<std::pair<std::int32_t, IItemImpl*>> partners_;
    RegistrySink sink_{*this};
};

/// The storage when the item library's storage exists; null otherwise.
StorageItemManager* ItemStorage();

/// True when stack a sorts before b: category, kind, then display names byte by byte.
bool CompareStorageData(const StorageDatum& a, const StorageDatum& b);
/// The partner key of an actor type (Suwako 0, Kanako 1, Reimu 2, Riduzi 3), or -1.
std::int32_t PartnerKeyOf(std::int32_t actorType);
