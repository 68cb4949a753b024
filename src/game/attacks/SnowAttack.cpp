#include "game/attacks/SnowAttack.h"

namespace {

constexpr std::int32_t kSnowAttackSnowHit = 85;
constexpr std::int32_t kSnowSound = 100;

} // namespace

void SnowAttack::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    // The base set-up has to come first, so that nothing it writes to hitFx can replace the two
    // values below.
    CStrikeAttack::Begin(attacker_, target_, commands_);
    hitFx[0].effectId = kSnowAttackSnowHit;
    hitFx[0].seId = kSnowSound;
}
