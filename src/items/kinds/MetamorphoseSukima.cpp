/*
 * Swaps an inserted item for one drawn by weight from the floor's item table. The draw and the
 * creation happen during the insert; the exchange waits for the delay.
 */
#include "items/kinds/MetamorphoseSukima.h"

#include "dungeon/DungeonDescription.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "engine/thread/Delegator.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "items/CDungeonItemManager.h"
#include "items/LookedUpCall.h"
#include "items/kinds/ContainerSteps.h"

namespace {

void Replace(IItemImpl* old, IItemImpl* made)
{
    // The exchange must come first, since it is the old item that knows the holder to hand over.
    old->ExchangeHolder(made);
    ContainerSteps::Destroy(old);
}

} // namespace

void MetamorphoseSukima::OnInsert(CCommandController* commands, CActor* actor, IItemImpl* item, float delay)
{
    DungeonDescription* floor = actor ? ContainerSteps::FloorOf(*actor) : nullptr;
    CDungeonItemManager* registry = ItemRegistry();
    // A floor is found only for a non-null actor, so actor->run is reached safely after that test.
    if (!commands || !item || !floor || !registry || !actor->run || !actor->run->random)
        return;
    const DropRow* row = PickWeightedEntry(floor->FloorDrops[DungeonDescription::Items], *actor->run->random);
    if (!row)
        return;
    if (item->HasStatus(kItemUnpaid))
        ContainerSteps::ChargeAt(*commands, item, delay);
    IItemImpl* made = registry->CreateFromDropRow(*row);
    if (!made)
        return;
    commands->AddCommand(new CCmdCallFunction(NewLookedUpCall(&Replace, item, made), delay));
}
