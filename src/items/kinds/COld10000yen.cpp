/*
 * Shows the item effect and idles the target if seen, changing no stats; it fails only without a
 * queue or target.
 */
#include "items/kinds/COld10000yen.h"

#include "game/actors/CActor.h"
#include "game/commands/CCommandController.h"

#include "items/kinds/TagSteps.h"

using namespace TagSteps;

bool COld10000yen::ApplyEffect(CCommandController* commands, CActor*, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    ItemEffect(*commands, *target, delay);
    IdleIfSeen(*commands, *target, delay);
    return true;
}
