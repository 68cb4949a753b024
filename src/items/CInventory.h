#pragma once
// An actor's item list: at most 20 items in display order, owned by the registry. Every listed
// item has holder kind Inventory with the owner as holder.

#include <cstdint>
#include <vector>

class CActor;
class Deserializer;
class Serializer;
class IItemImpl;

/// The line logged when storage refuses what the inventory returns.
inline constexpr const char* kStorageFullMessage = "これ以上、倉庫に入らない。";

class CInventory {
public:
    static constexpr std::size_t kMaxItems = 20;

    explicit CInventory(CActor* owner) : owner_(owner) {}
    /// The listed items lose their holder (the owner is going away); the registry keeps them.
    ~CInventory();
    CInventory(const CInventory&) = delete;
    CInventory& operator=(const CInventory&) = delete;

    CActor* GetOwner() const { return owner_; }
    const std::vector<IItemImpl*>& Items() const { return items_; }
    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }

    /// The item, detached from where it was and appended; null (item untouched) for null or a
    /// full inventory.
    IItemImpl* Add(IItemImpl* item);
    /// A new item appended; null (and the item destroyed) when the inventory is full.
    IItemImpl* CreateItem(std::int32_t category, std::int32_t kind);
    /// Unequips and unlists a listed item (holder None); returns the item in every case.
    IItemImpl* Remove(IItemImpl* item);
    /// Unlists and destroys (toStorage true) the item at an index; nothing outside the list.
    void DestroyAt(std::int32_t index);
    void DestroyItem(IItemImpl* item);
    void DestroyAll();
    /// Position of an item, or -1.
    std::int32_t IndexOf(const IItemImpl* item) const;
    /// Puts item in place of the one at index (unequipped); returns the replaced item, or item
    /// itself when nothing was replaced.
    IItemImpl* ReplaceAt(IItemImpl* item, std::int32_t index);
    /// Rewrites the list entry of `listed` to `item` (holder fields are the caller's).
    void ReplaceListed(IItemImpl* listed, IItemImpl* item);
    /// Any item of the category (and kind when >= 0); a negative category asks for any item;
    /// `deep` also searches containers.
    bool Contains(std::int32_t category, std::int32_t kind, bool deep) const;
    /// Whether any item carries Judgment (listed, fixed, an orb of it, or inside a container).
    bool HasJudgment() const;
    /// Takes every coin into the purse (at most 999,999,999), plays SE 32 for a gain, sorts.
    void CollectMoney();
    /// Clears Frozen on an item and a container's contents at any depth; true when any was set.
    bool ThawItem(IItemImpl* item);
    bool ThawAll();
    /// Hands every item to storage from the last to the first (unpaid ones are destroyed);
    /// what a full storage refuses stays carried, and the owner's log says so.
    void ReturnToStorage();
    /// Moves every item, in order, into `out` (unequipped, holder Aside); the list empties.
    void StashAll(std::vector<IItemImpl*>& out);
    /// Appends every item of `items` (no limit) and empties it.
    void RestoreAll(std::vector<IItemImpl*>& items);
    /// Sorts stably by CompareInventoryItems.
    void Sort();
    /// The inventory block: the count and each item's serial, in order.
    void Save(Serializer& out) const;
    /// Empties the inventory, then lists the registered items the block names, in order: a
    /// serial naming no item, or one already held elsewhere, is passed over, and at most 20 are
    /// taken.
    void Load(Deserializer& in);

private:
    CActor* owner_;
    std::vector<IItemImpl*> items_;
};

/// The inventory of an actor, made on first use and kept with the actor.
CInventory& InventoryOf(CActor& actor);

/// True when a sorts strictly before b: equipped first, then category, identified first, then
/// display names byte by byte. False when either is null.
bool CompareInventoryItems(const IItemImpl* a, const IItemImpl* b);
/// Clears `out` and fills it with the items that are not containers; true when any.
bool CopyNonSukimaItems(std::vector<IItemImpl*>& out, const std::vector<IItemImpl*>& items);
