#pragma once
// Remilia's normal attack: the plain strike whose ordinary hit shows claw marks.

#include "game/attacks/CStrikeAttack.h"

class NailAttack : public CStrikeAttack {
public:
    static constexpr HitFx kNailFx{78, 46, -1, 50, 15, 1.3f};

    using CStrikeAttack::CStrikeAttack;

    /// The strike's Begin, then the ordinary hit's record becomes the claws'.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
};
