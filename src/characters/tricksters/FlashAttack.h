#pragma once
// Hatate's normal attack: a camera flash that needs no lunge and, from a Hatate of the first
// three ranks, ignores the defender's defence.

#include "game/attacks/CStrikeAttack.h"

class FlashAttack : public CStrikeAttack {
public:
    static constexpr HitFx kFlashFx{148, 58, -1, 50, 0, 1.5f};
    /// The highest rank byte (Rank03) whose flash passes defence.
    static constexpr std::int32_t kLastPiercingRank = 2;

    using CStrikeAttack::CStrikeAttack;

    /// The strike's Begin, then the flash's hit look and no lunge; the defence term is always
    /// multiplied by 0 up to Rank03 and left whole above.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
};
