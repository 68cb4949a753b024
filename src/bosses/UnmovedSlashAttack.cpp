/*
 * Runs the base strike's setup first, then switches off the lunge and replaces the first hit's
 * effect and sound.
 */
#include "bosses/UnmovedSlashAttack.h"

namespace {

constexpr std::int32_t kSlashEffect = 80; // hit_rotationB
constexpr std::int32_t kSlashSe = 46;

} // namespace

void UnmovedSlashAttack::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CStrikeAttack::Begin(attacker_, target_, commands_);
    noRush = true;
    hitFx[0].effectId = kSlashEffect;
    hitFx[0].seId = kSlashSe;
}
