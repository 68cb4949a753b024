/*
 * Sets up a floating, water-crossing spirit: Build holds its fixed traits, and BuildAttacks gives
 * the owner a standing loop for each of eight facings and one LightningArrow.
 */
#include "characters/Toziko.h"

#include "characters/LightningArrow.h"
#include "game/actors/CActor.h"

namespace {

constexpr std::uint8_t kStandingFps = 17;
constexpr std::int32_t kStandingFrames = 8;

// Facing r's row loops the pictures 8r to 8r + 7, counted on across the pages.
MotionRow StandingRow(std::int32_t facing)
{
    std::vector<std::int32_t> pictures;
    for (std::int32_t n = 0; n < kStandingFrames; ++n)
        pictures.push_back(kStandingFrames * facing + n);
    return MakeMotionRow(-1, kStandingFps, pictures);
}

} // namespace

const PlainBuild Toziko::Build{
    .races = RaceBit(RaceSpirit), .floats = true, .water = PlainBuild::Water::Enterable};

void Toziko::BuildAttacks()
{
    CActor& owner = Owner();
    SetUpOwner();
    for (std::int32_t facing = 0; facing < 8; ++facing)
        owner.motions[static_cast<std::size_t>(kMotionStand + facing)] = StandingRow(facing);
    // The rank is read here, so the arrow is made for the rank held at this call.
    attacks.push_back(std::make_unique<LightningArrow>(Map(), owner.status.rank));
}
