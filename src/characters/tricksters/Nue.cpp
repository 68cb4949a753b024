/*
 * Equips a specter with a trident attack, followed by a condition skill whose choice weight
 * depends on rank.
 */
#include "characters/tricksters/Nue.h"

#include "characters/CharacterKit.h"
#include "characters/tricksters/Mutation.h"
#include "characters/RankTable.h"
#include "characters/tricksters/TridentAttack.h"
#include "game/actors/CActor.h"

namespace {

// One weight per rank in order: 0 for the first two and 20 from the third on.
const RankTable<std::int8_t> kMutationWeight = RankTable<std::int8_t>::Weights(0, 0, 20, 20, 20);

} // namespace

void Nue::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceSpecter));
    attacks.push_back(std::make_unique<TridentAttack>(Map()));
    auto mutation = std::make_unique<Mutation>(Map());
    mutation->choiceWeight = kMutationWeight.Of(owner);
    attacks.push_back(std::move(mutation));
}
