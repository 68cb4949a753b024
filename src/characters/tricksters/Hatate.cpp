/*
 * Equips a tengu with a flash attack and a photograph skill, and builds the two animation rows
 * that the skill names. The flash is added first, ahead of the weighted photograph.
 */
#include "characters/tricksters/Hatate.h"

#include "characters/CharacterKit.h"
#include "characters/tricksters/FlashAttack.h"
#include "characters/moves/PageCells.h"
#include "characters/tricksters/Psychography.h"
#include "characters/RankTable.h"
#include "game/actors/CActor.h"

namespace {

constexpr std::int32_t kHatateSpecialPage = 4;
constexpr std::uint8_t kHatateRowFps = 20;

// One weight per rank in order: 20 at the second, 15 at the third and 0 at the others.
const RankTable<std::int8_t> kPsychographyWeight = RankTable<std::int8_t>::Weights(0, 20, 15, 0, 0);

} // namespace

void Hatate::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceTengu));
    owner.motions[Psychography::kPoseRow] = MakeMotionRow(0, kHatateRowFps, PageCells::Run(kHatateSpecialPage, 0, 8));
    owner.motions[Psychography::kShutterRow] =
        MakeMotionRow(0, kHatateRowFps, PageCells::Of(kHatateSpecialPage, {6, 7, 6, 7, 6, 7, 6, 7}));
    attacks.push_back(std::make_unique<FlashAttack>(Map()));
    auto photograph = std::make_unique<Psychography>(Map());
    photograph->rangeType = 0;
    photograph->reach = 1;
    // Read from the owner's rank as the attacks are built, and stored in the method from then on.
    photograph->choiceWeight = kPsychographyWeight.Of(owner);
    attacks.push_back(std::move(photograph));
}
