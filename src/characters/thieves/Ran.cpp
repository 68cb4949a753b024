/*
 * Gives Ran two attacks; the list is emptied first, so building again does not leave each attack
 * in it twice.
 */
#include "characters/thieves/Ran.h"

#include "characters/CharacterKit.h"
#include "characters/thieves/StripWeapon.h"
#include "game/actors/CActor.h"
#include "game/attacks/CStrikeAttack.h"

void Ran::BuildAttacks()
{
    CharacterKit::AddRaces(Owner(), RaceBit(RaceEar));
    ClearAttacks();
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    attacks.push_back(std::make_unique<StripWeapon>(Map()));
}
