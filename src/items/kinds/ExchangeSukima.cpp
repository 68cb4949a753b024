/*
 * Swaps each item in a thrown container for money, slot by slot. Without a registry or the
 * thrower's random generator it returns before touching the contents.
 */
#include "items/kinds/ExchangeSukima.h"

#include "dungeon/DungeonDescription.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "items/CDungeonItemManager.h"
#include "items/kinds/ContainerSteps.h"

void ExchangeSukima::OnThrown(CCommandController*, CActor* thrower, CCell*, float)
{
    CDungeonItemManager* registry = ItemRegistry();
    Kavra::Random::IKavraRandomGenerator* random = thrower && thrower->run ? thrower->run->random : nullptr;
    if (!registry || !random)
        return;
    DungeonDescription* floor = ContainerSteps::FloorOf(*thrower);
    // One row for all the contents.
    const DropRow* row = floor ? PickWeightedEntry(floor->FloorDrops[DungeonDescription::Money], *random) : nullptr;
    std::vector<IItemImpl*>& contents = *Contents();
    // The slot is a reference, so the money takes the place of the old item in the same vector.
    for (IItemImpl*& slot : contents) {
        IItemImpl* old = slot;
        old->SetHolder(eItemHolder::None, nullptr);
        registry->DestroyItem(old, false);
        IItemImpl* money = nullptr;
        // A drop row that yields nothing leaves the slot null; the plain money below is only for
        // floors without a row.
        if (row) {
            money = registry->CreateFromDropRow(*row);
        } else if ((money = registry->CreateItem(Other, kOtherMoney))) {
            money->SetDropValue(random->NextIntRange(100, 300));
        }
        slot = money;
        if (money)
            money->SetHolder(eItemHolder::Sukima, this);
    }
    // Failed slots are removed after the loop, as erasing inside it would invalidate the
    // iteration.
    std::erase(contents, nullptr);
    UpdateDisplayName();
}
