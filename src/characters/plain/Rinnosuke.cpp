/*
 * Adds Sleepless to the guard's hostile and calm transitions as a matched pair, each after the
 * base step, and builds a list with the strike alone.
 */
#include "characters/plain/Rinnosuke.h"

#include "characters/CharacterKit.h"
#include "game/actors/CActor.h"
#include "game/attacks/CStrikeAttack.h"

void Rinnosuke::BuildAttacks()
{
    CharacterKit::AddRaces(Owner(), RaceBit(RaceGuard));
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
}

void Rinnosuke::BecomeHostile(CActor* target)
{
    Guard::BecomeHostile(target);
    CharacterKit::SetPermanentCondition(Owner(), Sleepless);
}

void Rinnosuke::CalmDown()
{
    Guard::CalmDown();
    CharacterKit::RemovePermanentCondition(Owner(), Sleepless);
}

// Facing n plays row 33 + n, so facing 2 plays row 35.
void Rinnosuke::ShowFacing(std::int32_t facing) { Owner().SetAnim(kFacingRows + facing); }
