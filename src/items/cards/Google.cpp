#include "items/cards/Google.h"

#include "game/actions/items/ItemActionSteps.h"
#include "game/actors/CActor.h"
#include "items/cards/CardSteps.h"

using namespace CardSteps;

void Google::Use(CCommandController* commands, CActor* user, IItemImpl* target, float d)
{
    if (!commands || !user)
        return;
    if (!target) {
        Nothing(*commands, *user, d);
        return;
    }
    ItemStep(*commands, target, d, &Google::Search);
    Log(*commands, *user,
        Format("%sを検索。\nもしかして：%s", ItemActionSteps::NameOf(target).c_str(), target->GetName()), d);
    QueueUserIdle(*commands, user, d);
}

void Google::Search(IItemImpl& item)
{
    // Identify clears both bits and learns the kind, except for stored items, which alone
    // become known; then the shown name follows.
    if (item.IsUnidentified())
        item.Identify();
}
