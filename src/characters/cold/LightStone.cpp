/*
 * Makes an actor float, allows it on water and gives it a plain strike, though its CanAttackNow
 * answers 0.
 */
#include "characters/cold/LightStone.h"

#include "characters/CharacterKit.h"
#include "game/actors/CActor.h"
#include "game/attacks/CStrikeAttack.h"

namespace {

constexpr std::uint8_t kLightStoneStandingFps = 15;

} // namespace

void LightStone::BuildAttacks()
{
    CActor& owner = Owner();
    owner.conditions.SetCondition(Float, -1);
    CharacterKit::AllowWater(owner);
    CharacterKit::SetStandingFrameRate(owner, kLightStoneStandingFps);
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
}
