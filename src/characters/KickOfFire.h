#pragma once
// Mokou's normal attack: the plain strike whose ordinary hit bursts into a pillar of fire.

#include "game/attacks/CStrikeAttack.h"

class KickOfFire : public CStrikeAttack {
public:
    static constexpr HitFx kFireFx{73, 23, -1, 50, -5, 1.5f};

    using CStrikeAttack::CStrikeAttack;

    /// The strike's Begin, then the ordinary hit's record becomes the fire pillar's.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
};
