/*
 * Runs the ordinary drug effect first, then adds the removal of bad conditions at the same delay.
 */
#include "items/kinds/Gyokuro.h"

void Gyokuro::ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target,
                              const ItemEffectParams& params, const ItemEffectCondition& condition, float delay)
{
    CDrugImpl::ApplyKindEffect(commands, user, target, params, condition, delay);
    RemoveBadConditions(commands, target, delay);
}
