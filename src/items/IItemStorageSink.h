#pragma once
// Where the registry sends an item that goes to storage (an item with Restoration leaving the
// floor, the inventory's return to storage). Storage implements it; until it is installed the
// registry deletes such items, as a full storage would.

class IItemImpl;

class IItemStorageSink {
public:
    virtual ~IItemStorageSink() = default;
    /// Takes ownership of a detached item (storage may still delete it when it is full).
    virtual void AddItem(IItemImpl* item) = 0;
    /// Sorts the storage stacks after a run of additions.
    virtual void SortStacks() = 0;
};
