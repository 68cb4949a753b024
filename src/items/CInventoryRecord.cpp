// The inventory block of an actor's record.
#include "items/CInventory.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "items/CDungeonItemManager.h"
#include "items/IItemImpl.h"

namespace {

constexpr std::size_t kSerialBytes = 4;

} // namespace

void CInventory::Save(Serializer& out) const
{
    out.WriteDword(static_cast<std::uint32_t>(items_.size()));
    for (const IItemImpl* item : items_)
        out.WriteDword(static_cast<std::uint32_t>(item->GetSerial()));
}

void CInventory::Load(Deserializer& in)
{
    DestroyAll();
    const CDungeonItemManager* registry = ItemRegistry();
    const std::uint32_t count = in.ReadCount(kSerialBytes);
    for (std::uint32_t n = 0; n < count; ++n) {
        IItemImpl* item = registry ? registry->FindBySerial(in.ReadInt()) : (in.ReadInt(), nullptr);
        // One item is held in one place: a serial that another inventory, a container, the
        // floor or the kept list has bound already is a damaged save's and is passed over.
        // The carrying limit is not applied: an item past it would otherwise be lost with
        // the save (the count was checked against the bytes left).
        if (!item || item->GetHolderKind() != eItemHolder::None)
            continue;
        items_.push_back(item);
        item->SetHolder(eItemHolder::Inventory, this);
    }
}
