/*
 * Turns the contents of a thrown container into orbs, one for each ability the contents carried.
 * An item with three abilities yields three orbs, one with none yields nothing.
 */
#include "items/kinds/DigestionSukima.h"

#include "items/CDungeonItemManager.h"
#include "items/kinds/ContainerSteps.h"

void DigestionSukima::OnThrown(CCommandController* commands, CActor*, CCell*, float delay)
{
    CDungeonItemManager* registry = ItemRegistry();
    if (!registry)
        return;
    std::vector<std::int16_t> abilities;
    std::vector<IItemImpl*> eaten;
    eaten.swap(*Contents());
    for (IItemImpl* item : eaten) {
        // Abilities and any unpaid charge must be taken before DestroyItem, while the item can
        // still be read.
        abilities.insert(abilities.end(), item->GetAbilities().begin(), item->GetAbilities().end());
        if (commands && item->HasStatus(kItemUnpaid))
            ContainerSteps::ChargeAt(*commands, item, delay);
        item->SetHolder(eItemHolder::None, nullptr);
        registry->DestroyItem(item, false);
    }
    // The orbs ignore the places; the throw action scatters them next.
    for (std::int16_t id : abilities) {
        IItemImpl* orb = registry->CreateItem(Orb, id);
        // The first orb that cannot be made ends the refill.
        if (!orb)
            break;
        Contents()->push_back(orb);
        orb->SetHolder(eItemHolder::Sukima, this);
    }
    UpdateDisplayName();
}
