#pragma once
// Byakuren's plain blow: the strike without the lunge.

#include "game/attacks/CStrikeAttack.h"

class InvisibleKick : public CStrikeAttack {
public:
    using CStrikeAttack::CStrikeAttack;

    /// The strike's set-up, then no lunge.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override
    {
        CStrikeAttack::Begin(attacker, target, commands);
        noRush = true;
    }
};
