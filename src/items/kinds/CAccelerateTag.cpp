/*
 * Gives Quick through the inherited ApplyEffect, which asks HitFor for the length. TryApply turns
 * the player away before that point, while a direct ApplyEffect call does not.
 */
#include "items/kinds/CAccelerateTag.h"

#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/commands/CCommandController.h"

#include "items/kinds/TagSteps.h"

using namespace TagSteps;

bool CAccelerateTag::TryApply(CCommandController* commands, CActor* user, IGameObj* target, float delay)
{
    CActor* actor = AsActor(target);
    if (!actor || actor->status.category == kActorPlayer)
        return false;
    return ApplyEffect(commands, user, actor, delay);
}

CConditionTag::Hit CAccelerateTag::HitFor(const CActor& target)
{
    // The -1 turns go with the floor flag set; other actors get a drawn length without it.
    if (IsEnemy(target))
        return {Quick, -1, true};
    return {Quick, DrawRange(target, 2, 3), false};
}
