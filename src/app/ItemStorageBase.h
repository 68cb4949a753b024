#pragma once
// The storage of items kept between runs, as the game record sees it. The item library
// derives its storage from this class; this base holds no items and reads and writes the
// storage block of an empty storage, passing over the items of a loaded block.

#include "app/ItemManagerInstance.h"

class Serializer;
class Deserializer;

class ItemStorageBase
{
public:
    virtual ~ItemStorageBase() = default;

    /// Appends the storage block: the item record list, the stacks, the partner amulets.
    virtual void Save(Serializer& out) const;
    /// Empties the storage and reads a storage block. A length or count that the payload
    /// cannot hold fails the reader.
    virtual void Load(Deserializer& in);
    /// Empties the storage and reads the storage block of a save of version 0x10000 or lower.
    virtual void LoadLegacy(Deserializer& in);
    /// Deletes every stored item and empties the stacks and the partner list.
    virtual void Clear() {}
};

using StorageItemManagers = ItemManagerInstance<ItemStorageBase>;

inline ItemStorageBase* GetStorageItemManager() { return StorageItemManagers::Get(); }
/// Creates the storage once (empty) when it does not exist; returns it.
inline ItemStorageBase* CreateStorageItemManager() { return StorageItemManagers::Create(); }
inline void DeleteStorageItemManager() { StorageItemManagers::Delete(); }

/// Reads the old storage block that follows the progress record in saves of version 0x10000
/// or lower into the storage (created when missing); a damaged block fails the reader.
void LoadLegacyStorage(Deserializer& in);
