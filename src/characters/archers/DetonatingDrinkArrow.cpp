/*
 * Turns the arrow's hit into an explosion request: both hit methods call Detonate and report 0, as
 * the arrow itself deals no damage.
 */
#include "characters/archers/DetonatingDrinkArrow.h"

#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"

std::int32_t DetonatingDrinkArrow::PresentHit(CActor* victim, float time, bool several)
{
    (void)time, (void)several;
    Detonate(victim);
    return 0;
}

std::int32_t DetonatingDrinkArrow::ApplyHit(CActor* victim, bool several)
{
    (void)several;
    Detonate(victim);
    return 0;
}

void DetonatingDrinkArrow::Detonate(CActor* victim)
{
    // Without a run or its actions nothing is queued.
    if (victim && attacker && attacker->run && attacker->run->actions)
        attacker->run->actions->detonate(attacker, victim->cell, 1, GetTypeId(), nullptr, nullptr);
}
