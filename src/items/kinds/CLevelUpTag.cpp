/*
 * Queues a rise of one rank for an enemy; any other target, and a boss, gets only the item effect.
 */
#include "items/kinds/CLevelUpTag.h"

#include "engine/thread/Delegator.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"

#include "items/LookedUpCall.h"
#include "items/kinds/TagSteps.h"

using namespace TagSteps;

bool CLevelUpTag::TryApply(CCommandController* commands, CActor* user, IGameObj* target, float delay)
{
    CActor* actor = AsActor(target);
    return actor && IsEnemy(*actor) ? ApplyEffect(commands, user, actor, delay) : false;
}

bool CLevelUpTag::ApplyEffect(CCommandController* commands, CActor*, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    // Ranks count from 0, so with a rankCount of 3 an enemy at rank 2 is already at the top: 2 + 1
    // >= 3.
    if (!IsEnemy(*target) || IsBoss(*target) || target->status.rank + 1 >= target->statusDef.rankCount) {
        ItemEffect(*commands, *target, delay);
        return true;
    }
    commands->AddCommand(new CCmdCallFunction(NewLookedUpCall(&PushLevelChange, target, 1), delay));
    return true;
}
