#pragma once
// The slash: the normal strike shown with the rotating cut and its own hit sound. Several
// characters strike with it instead of the plain blow.

#include "game/attacks/CStrikeAttack.h"

class SlashAttack : public CStrikeAttack {
public:
    using CStrikeAttack::CStrikeAttack;

    /// The strike's own Begin, then the ordinary hit shows effect 80 with SE 46.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
};
