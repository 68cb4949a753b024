/*
 * Keeps one installed rule set behind a function and answers hit and damage questions through it;
 * installing another replaces the whole earlier set.
 */
#include "items/ThrowHitRules.h"

namespace {

ThrowHitRules& Rules()
{
    static ThrowHitRules rules;
    return rules;
}

} // namespace

void InstallThrowHitRules(const ThrowHitRules& rules) { Rules() = rules; }

bool CheckThrownItemHits(std::int32_t hitKind, const ThrowHitContext& context)
{
    return Rules().hitCheck && Rules().hitCheck(hitKind, context);
}

std::int32_t ThrownItemDamage(const ThrowHitContext& context, std::int32_t damageKind)
{
    return Rules().damage ? Rules().damage(context, damageKind) : 0;
}
