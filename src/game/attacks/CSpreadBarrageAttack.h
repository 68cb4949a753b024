#pragma once
// A barrage of five short lines: ahead, both sides and both back diagonals.

#include "game/attacks/CBarrageAttack.h"

#include <array>

class CSpreadBarrageAttack : public CBarrageAttack {
public:
    /// The lines' directions relative to the facing, in firing order.
    static constexpr std::array<std::int32_t, 5> kTurns{0, 2, 6, 3, 5};

    /// A barrage of reach 5.
    explicit CSpreadBarrageAttack(CDungeonMap* map = nullptr);
    /// 2.
    std::int32_t GetTypeId() const override { return 2; }
    /// Fires the five lines in order; true.
    bool Execute() override;
};
