/*
 * Gives its owner the god race and a single attack, with no further setup.
 */
#include "characters/tricksters/Kanako.h"

#include "characters/CharacterKit.h"
#include "characters/moves/KanakoAttack.h"
#include "game/actors/CActor.h"

void Kanako::BuildAttacks()
{
    CharacterKit::AddRaces(Owner(), RaceBit(RaceGod));
    attacks.push_back(std::make_unique<KanakoAttack>(Map()));
}
