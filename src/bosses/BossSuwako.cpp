/*
 * Sets the races and attack list and leaves the rest to the base class; clearing first keeps a
 * second build from doubling the entries.
 */
#include "bosses/BossSuwako.h"

#include "bosses/BeNotDefeatedByTheRain.h"
#include "characters/CharacterKit.h"
#include "game/actors/CActor.h"
#include "game/attacks/CStrikeAttack.h"

void BossSuwako::BuildAttacks()
{
    CharacterKit::AddRaces(Owner(), RaceBit(RaceGod) | RaceBit(RaceExtraBoss));
    attacks.clear();
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    attacks.push_back(std::make_unique<BeNotDefeatedByTheRain>(Map()));
}
