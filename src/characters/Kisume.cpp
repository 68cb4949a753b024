#include "characters/Kisume.h"

#include "characters/CharacterKit.h"
#include "game/actors/CActor.h"
#include "game/attacks/CStrikeAttack.h"

namespace {

constexpr std::uint8_t kRank06 = 5;
constexpr std::uint8_t kFps = 30;
constexpr std::uint8_t kRank06Fps = 15;
constexpr std::int32_t kRank06Frames = 8;

// Facing r's row shows the pictures 8r to 8r + 7, counted on across the pages.
MotionRow Rank06Row(std::int32_t facing)
{
    std::vector<std::int32_t> pictures;
    for (std::int32_t n = 0; n < kRank06Frames; ++n)
        pictures.push_back(kRank06Frames * facing + n);
    return MakeMotionRow(-1, 20, pictures); // the pace is set after the rows
}

} // namespace

const PlainBuild Kisume::Build{.races = RaceBit(RaceSpecter)};

void Kisume::BuildAttacks()
{
    CActor& owner = Owner();
    SetUpOwner();
    const bool rank06 = owner.status.rank == kRank06;
    if (rank06)
        for (std::int32_t facing = 0; facing < 8; ++facing)
            owner.motions[static_cast<std::size_t>(kMotionStand + facing)] = Rank06Row(facing);
    CharacterKit::SetStandingFrameRate(owner, rank06 ? kRank06Fps : kFps);
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
}
