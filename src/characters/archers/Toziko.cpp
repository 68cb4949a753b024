/*
 * Sets up a floating spirit who may enter water and whose attack here is the lightning arrow of
 * her rank.
 */
#include "characters/archers/Toziko.h"

#include "characters/CharacterKit.h"
#include "characters/archers/LightningArrow.h"
#include "game/actors/CActor.h"

namespace {

constexpr std::uint8_t kTozikoStandingFps = 17;

} // namespace

const PlainBuild Toziko::Build{
    .races = RaceBit(RaceSpirit), .floats = true, .water = PlainBuild::Water::Enterable};

void Toziko::BuildAttacks()
{
    CActor& owner = Owner();
    SetUpOwner();
    // Set after the common setup, so that these rows are the ones that stay.
    CharacterKit::SetEightPictureStandingRows(owner, kTozikoStandingFps);
    attacks.push_back(std::make_unique<LightningArrow>(Map(), owner.status.rank));
}
