/*
 * Fills Miko's calling row and her attack list. The row gets eight consecutive pictures from the
 * start of page 4, and the attacks are appended in a fixed order that gives them their indexes.
 */
#include "characters/summoners/Miko.h"

#include "characters/CharacterKit.h"
#include "characters/summoners/Old10000Yen.h"
#include "characters/summoners/SummonNobles.h"
#include "game/actors/CActor.h"
#include "game/actors/MotionTable.h"
#include "game/attacks/CStrikeAttack.h"

#include <vector>

namespace {

constexpr std::int32_t kCallPictures = 8;
constexpr std::int32_t kCallPage = 4;

} // namespace

void Miko::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceEar));
    std::vector<std::int32_t> pictures;
    // With P pictures per texture, this yields 4P up to 4P + 7.
    for (std::int32_t n = 0; n < kCallPictures; ++n)
        pictures.push_back(kCallPage * kPicturesPerTexture + n);
    owner.motions[static_cast<std::size_t>(kCallRow)] = MakeMotionRow(0, 20, pictures);
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    attacks.push_back(std::make_unique<Old10000Yen>(Map()));
    attacks.push_back(std::make_unique<SummonNobles>(Map()));
}
