/*
 * Shares StartByRule with the table kinds but brings its own rule, since this kind has no row in
 * kRules.
 */
#include "game/actors/StealthExCondition.h"

#include "game/actors/CActor.h"
#include "game/actors/TableCondition.h"

bool StealthExCondition::Start(std::int32_t turns)
{
    if (owner_->status.category != kActorEnemy)
        return false;
    static const ConditionStartRule rule{1, 1, true, true, false, false, false, {-1, -1, -1}};
    return StartByRule(rule, *controller_, *slot_, false, turns);
}
