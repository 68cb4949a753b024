/*
 * Sets Aya's race, water access and, depending on her actor category, lasting conditions, then
 * adds a double strike and a wind storm whose choice weight follows her rank.
 */
#include "characters/summoners/Aya.h"

#include "characters/CharacterKit.h"
#include "characters/summoners/DoubleAttack.h"
#include "characters/RankTable.h"
#include "characters/summoners/WindStorm.h"
#include "game/actors/CActor.h"

namespace {

const RankTable<std::int8_t> kStormWeight = RankTable<std::int8_t>::Weights(0, 0, 20, 20, 20);

} // namespace

void Aya::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceTengu));
    CharacterKit::AllowWater(owner);
    if (owner.status.category != kActorNonPlayer) {
        CharacterKit::SetPermanentCondition(owner, Float);
        CharacterKit::SetPermanentCondition(owner, Quick);
    }
    // Added before the storm, so the double strike takes the earlier index.
    attacks.push_back(std::make_unique<DoubleAttack>(Map()));
    auto storm = std::make_unique<WindStorm>(Map());
    storm->choiceWeight = kStormWeight.Of(owner);
    attacks.push_back(std::move(storm));
}
