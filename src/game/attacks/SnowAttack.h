#pragma once
// Letty's normal strike: a snowy ordinary hit; the swing and the critical hit stay plain.

#include "game/attacks/CStrikeAttack.h"

class SnowAttack : public CStrikeAttack {
public:
    using CStrikeAttack::CStrikeAttack;

    /// The strike's set-up, then the ordinary hit shows effect 85 with sound 100.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
};
