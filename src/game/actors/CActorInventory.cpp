#include "game/actors/CActor.h"
#include "game/actors/IActorItemHost.h"

namespace {
constexpr std::int32_t kInventoryLimit = 20;
} // namespace

IItemImpl* CActor::PutInInventory(IItemImpl* item)
{
    IActorItemHost* items = run ? run->items : nullptr;
    if (!item || !items || items->CountCarriedItems(*this) >= kInventoryLimit)
        return nullptr;
    items->PutInInventory(*this, item);
    return items->IsInInventoryOf(item, *this) ? item : nullptr;
}
