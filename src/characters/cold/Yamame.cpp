/*
 * Gives an actor a plain strike and two virus attacks whose choice weights come from her rank.
 */
#include "characters/cold/Yamame.h"

#include "characters/CharacterKit.h"
#include "characters/RankTable.h"
#include "game/actors/CActor.h"
#include "game/attacks/CStrikeAttack.h"
#include "game/attacks/Debilitation.h"
#include "game/attacks/MuscleFlaccid.h"

namespace {

// With weight 0 in the first three ranks the attack still takes its slot, so the order of the list
// is the same at any rank; in the fourth it weighs 20 against 10 for the other virus.
const RankTable<std::int8_t> kDebilitationWeight = RankTable<std::int8_t>::Weights(0, 0, 0, 20, 25);
const RankTable<std::int8_t> kFlaccidWeight = RankTable<std::int8_t>::Weights(10, 10, 15, 10, 5);

} // namespace

void Yamame::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceSpecter));
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    auto debilitation = std::make_unique<Debilitation>(Map());
    debilitation->choiceWeight = kDebilitationWeight.Of(owner);
    attacks.push_back(std::move(debilitation));
    auto flaccid = std::make_unique<MuscleFlaccid>(Map());
    flaccid->choiceWeight = kFlaccidWeight.Of(owner);
    attacks.push_back(std::move(flaccid));
}
