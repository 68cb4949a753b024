/*
 * Queues a deferred Identify call on an inserted item, so identification happens at the delay and
 * not during the insert.
 */
#include "items/kinds/GoogleSukima.h"

#include "engine/thread/Delegator.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "items/LookedUpCall.h"

void GoogleSukima::OnInsert(CCommandController* commands, CActor*, IItemImpl* item, float delay)
{
    if (commands && item)
        commands->AddCommand(new CCmdCallFunction(NewLookedUpMethod(item, &IItemImpl::Identify), delay));
}
