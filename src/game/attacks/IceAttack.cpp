#include "game/attacks/IceAttack.h"

namespace {

constexpr std::int32_t kSnowHit = 85;
constexpr std::int32_t kIceSound = 100;

} // namespace

void IceAttack::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CStrikeAttack::Begin(attacker_, target_, commands_);
    attackSe = kIceSound;
    for (HitFx& fx : hitFx) {
        fx.effectId = kSnowHit;
        fx.seId = kIceSound;
    }
}
