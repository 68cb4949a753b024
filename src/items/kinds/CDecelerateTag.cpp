/*
 * Supplies just the choice of hit; the inherited ApplyEffect does the rest.
 */
#include "items/kinds/CDecelerateTag.h"

#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"

#include "items/kinds/TagSteps.h"

using namespace TagSteps;

CConditionTag::Hit CDecelerateTag::HitFor(const CActor& target)
{
    // The empty hit carries condition -1, so the item effect plays and no Slow follows.
    if (target.status.type == kBossGuard)
        return {};
    if (IsEnemy(target) && !IsBoss(target))
        return {Slow, -1, true};
    return {Slow, 20, false};
}
