#pragma once
// Udongein's normal attack: a strike that shows as a beam and needs no lunge.

#include "game/attacks/CStrikeAttack.h"

class BeamAttack : public CStrikeAttack {
public:
    using CStrikeAttack::CStrikeAttack;

    /// The strike's Begin, then the beam's hit look and no lunge.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
};
