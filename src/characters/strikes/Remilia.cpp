/*
 * Equips Remilia's actor with a drinking motion row, the Float condition and water access, then
 * fills her attack list with the nail strike ahead of the blood drain. BuildAttacks does it in one
 * pass and takes the row from the local DrinkRow helper.
 */
#include "characters/strikes/Remilia.h"

#include "characters/strikes/BloodSucking.h"
#include "characters/CharacterKit.h"
#include "characters/strikes/NailAttack.h"
#include "game/actors/CActor.h"

#include <vector>

namespace {

constexpr std::int32_t kRemiliaDrinkRow = 25;
constexpr std::int32_t kDrinkPage = 4;
constexpr std::int32_t kDrinkCells = 15;
constexpr std::int8_t kDrainWeight = 10;

// Cells 0 to 14 and back to 0 of the page of specials, played once.
MotionRow DrinkRow()
{
    std::vector<std::int32_t> pictures;
    for (std::int32_t cell = 0; cell < kDrinkCells; ++cell)
        pictures.push_back(kDrinkPage * kPicturesPerTexture + cell);
    // Starts at 15 - 2 = 13, so cell 14 is not shown twice: 15 pictures up and 14 back make 29.
    for (std::int32_t cell = kDrinkCells - 2; cell >= 0; --cell)
        pictures.push_back(kDrinkPage * kPicturesPerTexture + cell);
    return MakeMotionRow(0, 30, pictures);
}

} // namespace

void Remilia::BuildAttacks()
{
    CActor& owner = Owner();
    owner.motions[kRemiliaDrinkRow] = DrinkRow();
    owner.conditions.SetCondition(Float, -1);
    CharacterKit::AllowWater(owner);
    attacks.push_back(std::make_unique<NailAttack>(Map()));
    auto drain = std::make_unique<BloodSucking>(Map());
    drain->choiceWeight = kDrainWeight;
    drain->rangeType = 0;
    drain->reach = 1;
    attacks.push_back(std::move(drain));
}
