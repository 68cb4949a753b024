/*
 * Walks the contents on a floor change, raising corrections or tag uses, then refreshes the
 * display name. Other contents stay untouched.
 */
#include "items/kinds/StrengthenSukima.h"

#include "items/kinds/CTagImpl.h"

void StrengthenSukima::OnFloorChanged(std::int32_t, std::int32_t, std::int32_t)
{
    for (IItemImpl* item : *Contents()) {
        if (item->GetCategory() == Weapon || item->GetCategory() == Shield)
            item->SetCorrection(static_cast<long>(item->GetCorrection()) + 1);
        else if (auto* tag = dynamic_cast<CTagImpl*>(item))
            tag->AddUses(1);
    }
    UpdateDisplayName();
}
