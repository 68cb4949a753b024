/*
 * Equips a floating turret with water passage, a slower-paced standing animation, a plain strike
 * and a beam. The strike goes in ahead of the beam, which brings its own weight and reach.
 */
#include "characters/tricksters/KanameFunnel.h"

#include "characters/CharacterKit.h"
#include "characters/tricksters/FunnelBeam.h"
#include "game/actors/CActor.h"
#include "game/attacks/CStrikeAttack.h"

namespace {

constexpr std::uint8_t kKanameFunnelStandingFps = 10;

} // namespace

void KanameFunnel::BuildAttacks()
{
    CActor& owner = Owner();
    owner.conditions.SetCondition(Float, -1);
    CharacterKit::AllowWater(owner);
    CharacterKit::SetStandingFrameRate(owner, kKanameFunnelStandingFps);
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    attacks.push_back(std::make_unique<FunnelBeam>(Map()));
}
