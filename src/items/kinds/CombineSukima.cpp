/*
 * Merges an inserted item into its predecessor in the container. OnInsert only queues the merge,
 * so the item's position and its neighbour are looked up when the command runs.
 */
#include "items/kinds/CombineSukima.h"

#include "engine/thread/Delegator.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "items/LookedUpCall.h"
#include "items/kinds/ContainerSteps.h"

namespace {

void CombineWithBase(CombineSukima* container, IItemImpl* item)
{
    const std::int32_t at = container->IndexOf(item);
    // Index 0 has no predecessor to merge into.
    if (at <= 0)
        return;
    IItemImpl* base = container->GetContainedItem(at - 1);
    if (!base || !base->CanCombine(item))
        return;
    // Both charges precede Combine because merging can change a price: a tag's price grows with
    // its uses.
    if (base->HasStatus(kItemUnpaid)) {
        ContainerSteps::Charge(base->GetBuyPrice());
        base->ClearUnpaid();
    }
    if (item->HasStatus(kItemUnpaid))
        ContainerSteps::Charge(item->GetBuyPrice());
    base->Combine(item);
    ContainerSteps::Destroy(item);
    container->SetCapacity(container->GetPlaces() - 1); // the merged item's place is spent
    container->UpdateDisplayName();
}

} // namespace

void CombineSukima::OnInsert(CCommandController* commands, CActor*, IItemImpl* item, float delay)
{
    if (commands && item)
        commands->AddCommand(new CCmdCallFunction(NewLookedUpCall(&CombineWithBase, this, item), delay));
}
