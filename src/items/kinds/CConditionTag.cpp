/*
 * Gives the condition tags one shared course of action. ApplyEffect plays the item effect, asks
 * the virtual HitFor which condition suits the target, and lands it with the kind's own cause.
 * Here HitFor looks the kind up in a fixed table; subclasses override it when the answer depends
 * on the target.
 */
#include "items/kinds/CConditionTag.h"

#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/commands/CCommandController.h"

#include "items/kinds/TagSteps.h"

using namespace TagSteps;

namespace {

// The condition tags' fixed rows; acceleration, deceleration and revival choose their own.
struct ConditionRow {
    std::int32_t kind;
    std::int32_t condition;
    std::int32_t turns;
};
constexpr ConditionRow kConditionRows[] = {
    {CTagImpl::FreezeTag, Freeze, -1},           {CTagImpl::SilenceTag, Silence, -1},        {CTagImpl::MimicTag, Scapegoat, 20},
    {CTagImpl::CounterGrudgeTag, CounterGrudge, -1}, {CTagImpl::CounterCurse, ::CounterCurse, -1}, {CTagImpl::ReviveTag, Revival, -1},
};

} // namespace

CConditionTag::Hit CConditionTag::HitFor(const CActor&)
{
    for (const ConditionRow& row : kConditionRows)
        if (row.kind == GetKind())
            return {row.condition, row.turns, false};
    // A kind without a row gets the default hit, whose condition is -1.
    return {};
}

bool CConditionTag::ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay)
{
    if (!commands || !target)
        return false;
    ItemEffect(*commands, *target, delay);
    const Hit hit = HitFor(*target);
    // With condition -1 no hit is made, yet the tag still returns true because its item effect has
    // played.
    if (hit.condition >= 0)
        ConditionHit(*commands, user, *target, hit.condition, hit.turns, hit.floors, CauseOf(GetKind()), delay);
    return true;
}
