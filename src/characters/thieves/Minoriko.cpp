/*
 * Gives Minoriko her race, her blessing motion and her two attacks.
 */
#include "characters/thieves/Minoriko.h"

#include "characters/CharacterKit.h"
#include "characters/thieves/Fertility.h"
#include "game/actors/CActor.h"
#include "game/attacks/CStrikeAttack.h"

namespace {

constexpr std::int32_t kMinorikoPage = 4 * 36;

} // namespace

void Minoriko::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceGod));
    // Uses pictures 144 to 148. The row index comes from Fertility, which plays that same row, so
    // both stay in step.
    owner.motions[Fertility::kBlessRow] = MakeMotionRow(0, 20, {kMinorikoPage, kMinorikoPage + 1, kMinorikoPage + 2, kMinorikoPage + 3, kMinorikoPage + 4});
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    attacks.push_back(std::make_unique<Fertility>(Map()));
}
