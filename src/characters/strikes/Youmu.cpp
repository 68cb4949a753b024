/*
 * Gives Youmu's actor the spirit race and adds TwoSwords to her attack list.
 */
#include "characters/strikes/Youmu.h"

#include "characters/CharacterKit.h"
#include "characters/strikes/TwoSwords.h"
#include "game/actors/CActor.h"

void Youmu::BuildAttacks()
{
    CharacterKit::AddRaces(Owner(), RaceBit(RaceSpirit));
    attacks.push_back(std::make_unique<TwoSwords>(Map()));
}
