/*
 * Helpers for container items that bill the shop's debt, remove consumed items and look up the map
 * around an actor. The lookups tolerate a missing map, giving null or false.
 */
#include "items/kinds/ContainerSteps.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/thread/Delegator.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CGameObjManager.h"
#include "items/CDungeonItemManager.h"
#include "items/IItemImpl.h"
#include "items/ItemKindTexts.h"
#include "items/kinds/COtherImpl.h"

namespace ContainerSteps {

void Charge(std::int32_t amount)
{
    if (amount > 0)
        AddShopDebt(amount);
}

void ChargeAt(CCommandController& commands, const IItemImpl* item, float time)
{
    // The price is fixed now and only the amount is queued, so the item may change or be destroyed
    // before the charge falls due.
    const std::int32_t price = item ? item->GetBuyPrice() : 0;
    if (price > 0)
        commands.AddCommand(new CCmdCallFunction(NewRunnableFunctoin(&Charge, price), time));
}

void Destroy(IItemImpl* item)
{
    if (!item)
        return;
    // Detaching comes first so that no holder keeps a pointer to the destroyed item.
    item->DetachFromHolder();
    if (CDungeonItemManager* registry = ItemRegistry())
        registry->DestroyItem(item, false);
}

CDungeonMap* MapOf(const CActor& actor) { return actor.Manager().GetMap(); }

DungeonDescription* FloorOf(const CActor& actor)
{
    CDungeonMap* map = MapOf(actor);
    return map ? map->GetDescription() : nullptr;
}

bool Seen(CActor& actor)
{
    const CDungeonMap* map = MapOf(actor);
    return map && map->IsTileVisible(&actor, actor.cell);
}

} // namespace ContainerSteps
