/*
 * Chooses the condition by the target's category: an empty Hit for the player, Revival for others.
 */
#include "items/kinds/CReviveTag.h"

#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"

#include "items/kinds/TagSteps.h"

using namespace TagSteps;

CConditionTag::Hit CReviveTag::HitFor(const CActor& target)
{
    if (target.status.category == kActorPlayer)
        return {};
    return {Revival, -1, false};
}
