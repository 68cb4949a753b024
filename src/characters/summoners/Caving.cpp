/*
 * Digs at the user's place through the dungeon map, with a burst and a sound when animated. Both
 * outcome methods end in Dig, so the map changes either way.
 */
#include "characters/summoners/Caving.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/turns/HitSteps.h"

namespace {

constexpr std::int32_t kCavingBurstEffect = 180;
constexpr std::int32_t kDigSound = 128;

} // namespace

Caving::Caving(CDungeonMap* map_) : CSkillAttack(map_)
{
    rangeType = 5;
    reach = 1;
    choiceWeight = 0;
}

void Caving::Dig()
{
    if (map && attacker)
        map->DigWallsAround(0, attacker);
}

void Caving::PresentAnimated()
{
    if (!attacker || !commands)
        return;
    if (CEffect* burst = HitSteps::CreateCellEffect(attacker->Manager(), kCavingBurstEffect, attacker->cell, {2, 2}, {50, 30}))
        commands->AddCommand(new CCmdPlayOneShotEffect(burst, 0));
    commands->AddCommand(new CCmdPlaySE(attacker->run ? attacker->run->sound : nullptr, kDigSound, 0));
    // Called directly and not queued, so the map changes while the steps are being built, not when
    // the burst plays.
    Dig();
}

void Caving::ApplyEffect()
{
    Dig();
}
