#include "characters/moves/RestyledStrike.h"

void RestyledStrike::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CStrikeAttack::Begin(attacker_, target_, commands_);
    const std::int32_t colour = hitFx[0].colour; // the record names no tint of its own
    hitFx[0] = ordinary_;
    hitFx[0].colour = colour;
}
