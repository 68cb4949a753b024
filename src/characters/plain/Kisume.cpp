/*
 * Builds a plain character whose standing rows depend on its rank, then gives it the plain strike.
 */
#include "characters/plain/Kisume.h"

#include "characters/CharacterKit.h"
#include "game/actors/CActor.h"
#include "game/attacks/CStrikeAttack.h"

namespace {

constexpr std::uint8_t kRank06 = 5;
constexpr std::uint8_t kFps = 30;
constexpr std::uint8_t kRank06Fps = 15;

} // namespace

const PlainBuild Kisume::Build{.races = RaceBit(RaceSpecter)};

void Kisume::BuildAttacks()
{
    CActor& owner = Owner();
    SetUpOwner();
    // At this rank eight pictures at 15 a second make a cycle of about 0.53 seconds.
    if (owner.status.rank == kRank06)
        CharacterKit::SetEightPictureStandingRows(owner, kRank06Fps);
    else
        CharacterKit::SetStandingFrameRate(owner, kFps);
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
}
