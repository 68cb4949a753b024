/*
 * Gives an actor a snow strike in slot 0 and a cold spell in slot 1, the spell with its own choice
 * weight, range and hit settings.
 */
#include "characters/cold/Letty.h"

#include "characters/CharacterKit.h"
#include "game/actors/CActor.h"
#include "game/attacks/ColdSpell.h"
#include "game/attacks/SnowAttack.h"

void Letty::BuildAttacks()
{
    CharacterKit::AddRaces(Owner(), RaceBit(RaceSpecter));
    attacks.resize(2);
    attacks[0] = std::make_unique<SnowAttack>(Map());
    auto wave = std::make_unique<ColdSpell>(Map());
    wave->choiceWeight = 15;
    wave->rangeType = 4; // anyone in sight
    wave->hitKind = 1;
    wave->damageKind = 6;
    attacks[1] = std::move(wave);
}
