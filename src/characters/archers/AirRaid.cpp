/*
 * Fixes the values of a long shot in the constructor and its burst look in Begin.
 */
#include "characters/archers/AirRaid.h"

namespace {

constexpr std::int32_t kSkyshotEffect = 179;
constexpr std::int32_t kAirRaidShotSe = 8;
constexpr CStrikeAttack::HitFx kBurstFx{49, 18, -1, 50, -64, 4.0f};

} // namespace

AirRaid::AirRaid(CDungeonMap* map_) : CShootAttack(map_)
{
    choiceWeight = 90;
    rangeType = 1;
    reach = 10;
    targetRange = 3;
    projectileEffectId = kSkyshotEffect;
    shotSe = kAirRaidShotSe;
}

void AirRaid::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CShootAttack::Begin(attacker_, target_, commands_);
    // Set after the base Begin, so nothing done there can overwrite it.
    hitFx[0] = kBurstFx;
}
