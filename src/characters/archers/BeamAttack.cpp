/*
 * Runs the strike's Begin first, so the hit look and noRush set afterwards cannot be overwritten
 * there.
 */
#include "characters/archers/BeamAttack.h"

namespace {

constexpr CStrikeAttack::HitFx kBeamFx{15, 15, -1, 50, 0, 1.5f};

} // namespace

void BeamAttack::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CStrikeAttack::Begin(attacker_, target_, commands_);
    hitFx[0] = kBeamFx;
    noRush = true;
}
