/*
 * Hits with a slowing poison that also costs a point of strength, while for two kinds of actor it
 * is food. PresentHit and ApplyHit both go through Hit, where `shown` chooses between timed and
 * immediate steps; it returns 0 on every path, so no damage is reported to the caller.
 */
#include "characters/archers/PoisonDrinkArrow.h"

#include "app/eActorType.h"
#include "characters/CharacterKit.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/attacks/OrbType.h"

#include <cstdio>

namespace {

bool FeedsOnPoison(const CActor& actor)
{
    const auto type = static_cast<eActorType>(actor.status.type);
    return type == eActorType::Medicine || type == eActorType::Yamame;
}

// Antibody or Healthy on any of the three pieces of equipment (orb or fixed ability; neither
// counts under Yukkuri).
bool KeepsStrength(const CActor& actor) { return actor.CountOrb(OrbType::Antibody) + actor.CountOrb(OrbType::Healthy) > 0; }

} // namespace

void PoisonDrinkArrow::ResetGauge(CActor& actor)
{
    actor.gauge = 0;
    actor.gauge = static_cast<std::int16_t>(actor.gauge + actor.GetSpeed());
}

std::int32_t PoisonDrinkArrow::PresentHit(CActor* victim, float time, bool several)
{
    (void)several;
    return Hit(victim, time, true);
}

std::int32_t PoisonDrinkArrow::ApplyHit(CActor* victim, bool several)
{
    (void)several;
    return Hit(victim, 0.0f, false);
}

std::int32_t PoisonDrinkArrow::Hit(CActor* victim, float time, bool shown)
{
    if (!victim || !attacker || victim->status.HasRace(RaceExtraBoss))
        return 0;
    const bool hit = RollRangedHit(victim);
    // A miss on a poison-eater goes on to DrugHit like any other miss; a hit ends here with a
    // level gained and the gauge emptied.
    if (hit && FeedsOnPoison(*victim)) {
        if (attacker->run && attacker->run->actions)
            attacker->run->actions->levelUp(victim, 1);
        victim->gauge = 0;
        return 0;
    }
    const DamageResult result = DrugHit(victim, time, shown, hit, {Slow, 39, true});
    if (!result.hit)
        return 0;
    const std::int32_t strength = victim->GetStrength();
    // Strength stops at 1: 2 drops to 1, and 1 stays as it is without a line.
    if (KeepsStrength(*victim) || strength <= 1)
        return 0;
    // The new value is fixed now, from the strength read above, even when the step runs later.
    At(shown, time, victim, [strength](CActor& actor) { actor.SetStrength(strength - 1); });
    char line[128];
    std::snprintf(line, sizeof line, "%sは、ちからが%dさがった！", victim->GetName() ? victim->GetName() : "", 1);
    LogAt(shown, time, line);
    return 0;
}
