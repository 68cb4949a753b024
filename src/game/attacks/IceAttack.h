#pragma once
// Cirno's normal strike: an icy swing sound and a snowy hit, critical or not.

#include "game/attacks/CStrikeAttack.h"

class IceAttack : public CStrikeAttack {
public:
    using CStrikeAttack::CStrikeAttack;

    /// The strike's set-up, then swing sound 100 and hit effect 85 with sound 100 for both hits.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
};
