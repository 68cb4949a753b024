#pragma once
// A strike shown as a sword's cut: the plain strike with the slash effect and its sound. The
// normal attack of the characters that fight with a blade.

#include "game/attacks/CStrikeAttack.h"

class SlashAttack : public CStrikeAttack {
public:
    static constexpr HitFx kSlashFx{80, 46, -1, 50, 15, 1.5f};

    using CStrikeAttack::CStrikeAttack;

    /// The strike's Begin, then the ordinary hit shows the slash (effect 80, SE 46).
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
};
