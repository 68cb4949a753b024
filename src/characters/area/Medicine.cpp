/*
 * Gives the actor its attacks and decides whom it may target. Two separate conditions steer this:
 * the rank selects which pair of poisons is added, while the ExtraBoss race selects the targeting
 * rules. Changing one does not change the other.
 */
#include "characters/area/Medicine.h"

#include "characters/CharacterKit.h"
#include "characters/moves/FloorChangeSteps.h"
#include "characters/area/MelancholyPoison.h"
#include "characters/area/MelancholyPoisonForBoss.h"
#include "characters/area/Neurotoxin.h"
#include "characters/area/NeurotoxinForBoss.h"
#include "characters/RankTable.h"
#include "game/actors/CActor.h"
#include "game/attacks/CStrikeAttack.h"

namespace {

constexpr std::int32_t kMedicineSprayRow = 25;
constexpr std::int32_t kMedicineReimu = 45;
constexpr std::int32_t kTenshi = 60;
const RankTable<std::int8_t> kPoisonWeight = RankTable<std::int8_t>::Weights(0, 0, 20, 20, 20);

bool MedicineIsExtraBoss(const CActor& actor) { return actor.status.HasRace(kRaceExtraBoss); }

} // namespace

void Medicine::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceSpecter));
    // The boss poisons play this row by its number, 25, and take its duration for their timing, so
    // a change of frames or speed also moves their hits.
    owner.motions[kMedicineSprayRow] =
        FloorChangeSteps::SpecialPageRow(0, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    // The strike is added before the rank is tested, so it is entry 0 for every rank.
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    if (owner.status.rank == kBossRank) {
        attacks.push_back(std::make_unique<MelancholyPoisonForBoss>(Map()));
        attacks.push_back(std::make_unique<NeurotoxinForBoss>(Map()));
        // Leaves before the ordinary poisons are added; the boss versions don't take their weight
        // from kPoisonWeight.
        return;
    }
    std::unique_ptr<CAttackMethod> poisons[] = {std::make_unique<MelancholyPoison>(Map()),
                                                std::make_unique<class Neurotoxin>(Map())};
    for (std::unique_ptr<CAttackMethod>& poison : poisons) {
        // The weight is read once, from the owner's rank at the time the list is built.
        poison->choiceWeight = kPoisonWeight.Of(owner);
        poison->hitKind = 1;
        poison->damageKind = 6;
        attacks.push_back(std::move(poison));
    }
}

bool Medicine::FilterTargetForEnemy(std::int32_t& kind, std::int32_t& priority, const CActor& candidate) const
{
    if (!MedicineIsExtraBoss(Owner()))
        return IActorImpl::FilterTargetForEnemy(kind, priority, candidate);
    if (candidate.status.type == kMedicineReimu)
        return false;
    kind = 0;
    priority = candidate.status.type == kTenshi ? 2 : 3;
    return true;
}

// Tests the same race as FilterTargetForEnemy, so the two have to change together.
bool Medicine::AimsAtPartyAndDecoysOnly() const { return !MedicineIsExtraBoss(Owner()); }
