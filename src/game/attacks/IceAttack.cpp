/*
 * Runs the base strike's set-up first, then overwrites the swing sound and every hit effect, so
 * the base call must stay in front.
 */
#include "game/attacks/IceAttack.h"

namespace {

constexpr std::int32_t kIceAttackSnowHit = 85;
constexpr std::int32_t kIceAttackIceSound = 100;

} // namespace

void IceAttack::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CStrikeAttack::Begin(attacker_, target_, commands_);
    attackSe = kIceAttackIceSound;
    for (HitFx& fx : hitFx) {
        fx.effectId = kIceAttackSnowHit;
        fx.seId = kIceAttackIceSound;
    }
}
