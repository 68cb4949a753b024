/*
 * Gives the chosen container one more place, after checking that the target is a Sukima item still
 * below kMaxPlaces; any other target gets the nothing line.
 */
#include "items/cards/PylorusExpander.h"

#include "game/actions/items/ItemActionSteps.h"
#include "game/actors/CActor.h"
#include "items/cards/CardSteps.h"
#include "items/kinds/CSukimaImpl.h"

using namespace CardSteps;

void PylorusExpander::Use(CCommandController* commands, CActor* user, IItemImpl* target, float d)
{
    if (!commands || !user)
        return;
    auto* sukima = target && target->GetCategory() == Sukima ? dynamic_cast<CSukimaImpl*>(target) : nullptr;
    if (!sukima || sukima->GetPlaces() >= CSukimaImpl::kMaxPlaces) {
        Nothing(*commands, *user, d);
    } else {
        Log(*commands, *user, Format("%sが、すこし大きくなった。", ItemActionSteps::NameOf(sukima).c_str()), d);
        // The name is refreshed after Grow, so that it is built from the grown container.
        ItemStep(*commands, sukima, d, [](IItemImpl& item) {
            static_cast<CSukimaImpl&>(item).Grow();
            item.UpdateDisplayName();
        });
    }
    QueueUserIdle(*commands, user, d);
}
