#include "items/kinds/WeakenSukima.h"

#include "items/kinds/ContainerSteps.h"
#include "items/kinds/CTagImpl.h"

void WeakenSukima::OnFloorChanged(std::int32_t, std::int32_t, std::int32_t)
{
    std::vector<IItemImpl*>& contents = *Contents();
    for (std::size_t at = 0; at < contents.size();) {
        IItemImpl* item = contents[at];
        if (item->GetCategory() == Weapon || item->GetCategory() == Shield) {
            item->SetCorrection(static_cast<long>(item->GetCorrection()) - 1);
        } else if (auto* tag = dynamic_cast<CTagImpl*>(item); tag && tag->UseUp(1) == 0) {
            // The spent tag leaves, and its place with it; the walk goes on with the next one.
            ContainerSteps::Destroy(tag);
            SetCapacity(GetPlaces() - 1);
            continue;
        }
        ++at;
    }
    UpdateDisplayName();
}
