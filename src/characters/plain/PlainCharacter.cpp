/*
 * Turns one row of constant build data into state on an actor. BuildAttacks runs SetUpOwner first,
 * which reads the row behind build_ and writes to the owner, and then appends the strike. A
 * character keeps only a reference to its row, so the row must outlive it; the static rows defined
 * here do.
 */
#include "characters/plain/PlainCharacter.h"

#include "characters/CharacterKit.h"
#include "game/actors/CActor.h"
#include "game/attacks/CStrikeAttack.h"

namespace {

using Water = PlainBuild::Water;

} // namespace

// An empty initialiser keeps every default: no race bits, no Float, closed water and untouched
// standing rows.
const PlainBuild PlainCharacter::Akyu{};
const PlainBuild PlainCharacter::Rin{.races = RaceBit(RaceEar)};
const PlainBuild PlainCharacter::Satori{.races = RaceBit(RaceSatori)};
const PlainBuild PlainCharacter::Yuugi{.races = RaceBit(RaceOgre)};
const PlainBuild PlainCharacter::SunnyMilk{.races = RaceBit(RaceFairy)};
const PlainBuild PlainCharacter::Lunasa{.races = RaceBit(RaceSpirit)};
const PlainBuild PlainCharacter::Parsee{.races = RaceBit(RaceSpecter)};
const PlainBuild PlainCharacter::Shizuha{.races = RaceBit(RaceGod)};
// Designated initialisers must follow the order in which PlainBuild declares its fields: races,
// floats, water, standingFps. Fields left out keep their defaults.
const PlainBuild PlainCharacter::Momiji{
    .races = RaceBit(RaceEar) | RaceBit(RaceTengu), .floats = true, .water = Water::Enterable};
const PlainBuild PlainCharacter::Murasa{.races = RaceBit(RaceSpirit) | RaceBit(RaceAquatic), .water = Water::Only};
const PlainBuild PlainCharacter::Mystia{
    .races = RaceBit(RaceEar) | RaceBit(RaceSpecter), .floats = true, .water = Water::Enterable};
const PlainBuild PlainCharacter::Patchouli{.races = RaceBit(RaceExocet) | RaceBit(RaceMagician), .standingFps = 17};
const PlainBuild PlainCharacter::Rumia{.races = RaceBit(RaceSpecter), .floats = true, .water = Water::Enterable};
const PlainBuild PlainCharacter::Senjunamako{.races = RaceBit(RaceAquatic)};
const PlainBuild PlainCharacter::Toramaru{.races = RaceBit(RaceSpecter) | RaceBit(RaceSteal)};
const PlainBuild PlainCharacter::Unzan{
    .races = RaceBit(RaceNyudo), .floats = true, .water = Water::Enterable, .standingFps = 17};
const PlainBuild PlainCharacter::Yukkuri{};
const PlainBuild PlainCharacter::LilyWhite{.races = RaceBit(RaceFairy), .floats = true};

void PlainCharacter::SetUpOwner()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, build_.races);
    if (build_.floats)
        owner.conditions.SetCondition(Float, -1);
    // Closed matches neither branch and leaves the owner's access to water as it was.
    if (build_.water == Water::Enterable)
        CharacterKit::AllowWater(owner);
    else if (build_.water == Water::Only)
        CharacterKit::KeepToWater(owner);
    if (build_.standingFps)
        CharacterKit::SetStandingFrameRate(owner, build_.standingFps);
}

void PlainCharacter::BuildAttacks()
{
    SetUpOwner();
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
}
