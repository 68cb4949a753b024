/*
 * Puts the actor it hits to sleep through the shared drug hit, timed or at once, and reports 0
 * damage.
 */
#include "characters/archers/SleepDrinkArrow.h"

#include "game/actors/CActor.h"

namespace {

constexpr std::int32_t kSleepingDrugEffect = 181;

} // namespace

std::int32_t SleepDrinkArrow::PresentHit(CActor* victim, float time, bool several)
{
    (void)several;
    // A null victim counts as a miss without a roll.
    DrugHit(victim, time, true, victim && RollRangedHit(victim), {Sleep, kSleepingDrugEffect, false});
    return 0;
}

std::int32_t SleepDrinkArrow::ApplyHit(CActor* victim, bool several)
{
    (void)several;
    DrugHit(victim, 0.0f, false, victim && RollRangedHit(victim), {Sleep, kSleepingDrugEffect, false});
    return 0;
}
