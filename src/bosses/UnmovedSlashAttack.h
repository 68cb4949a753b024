#pragma once
// The boss Tenshi's normal attack: a sword stroke from where she stands, with no lunge, its
// hit a spinning slash.

#include "game/attacks/CStrikeAttack.h"

class UnmovedSlashAttack : public CStrikeAttack {
public:
    using CStrikeAttack::CStrikeAttack;

    /// The strike's Begin, then no lunge, hit effect 80 and hit sound 46.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
};
