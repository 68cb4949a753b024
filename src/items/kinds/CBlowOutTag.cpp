/*
 * Hands the target to the user's blow-out action, which starts from the user's cell; this code
 * moves nothing itself.
 */
#include "items/kinds/CBlowOutTag.h"

#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/commands/CCommandController.h"

#include <vector>

#include "items/kinds/TagSteps.h"

using namespace TagSteps;

bool CBlowOutTag::ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    // Without a user there is no one to run the action, and these two boss types are not moved.
    // The item effect still plays and the tag counts as applied.
    if (!user || target->status.type == kBossTenshi || target->status.type == kBossGuard) {
        ItemEffect(*commands, *target, delay);
        return true;
    }
    // The blow-away action carries its own presentation and the cause of its collisions.
    if (ActionMakers* actions = ActionsOf(*user))
        actions->blowOut(user, user->cell, std::vector<IGameObj*>{target});
    (void)kBlowOutCause;
    return true;
}
