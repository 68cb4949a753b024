#pragma once
// The registry of every item outside storage, as the game record sees it (the base of the item
// library's CDungeonItemManager). This base holds no items and reads and writes the registry
// block of an empty registry, passing over the items of a loaded block.

#include "app/ItemManagerInstance.h"

class Serializer;
class Deserializer;
class IGameServices;

class CItemManager
{
public:
    virtual ~CItemManager() = default;

    /// Appends the registry block: the item record list, the kept-aside list and the
    /// identification block.
    virtual void Save(Serializer& out) const;
    /// Empties the registry and reads a registry block. A length or count that the payload
    /// cannot hold fails the reader.
    virtual void Load(Deserializer& in);
    /// Releases the kept-aside items and deletes every registered item.
    virtual void Clear() {}
    /// Gives the registry the game's services (its generator, purse and sounds); the base
    /// needs none.
    virtual void BindServices(IGameServices*) {}
    /// The services BindServices gave, or null; a registry that replaces this one is bound
    /// to the same.
    virtual IGameServices* GetBoundServices() const { return nullptr; }
};

using DungeonItemManagers = ItemManagerInstance<CItemManager>;

inline CItemManager* GetDungeonItemManager() { return DungeonItemManagers::Get(); }
/// Creates the registry once (empty) when it does not exist; returns it.
inline CItemManager* CreateDungeonItemManager() { return DungeonItemManagers::Create(); }
inline void DeleteDungeonItemManager() { DungeonItemManagers::Delete(); }
