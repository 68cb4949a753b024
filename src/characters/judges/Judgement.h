#pragma once
// Eiki's normal attack. As an able enemy she strikes for a fixed amount that grows with the
// enemies the party has killed in this run; otherwise it is the ordinary strike.

#include "game/attacks/CStrikeAttack.h"

#include <cstdint>

class Judgement : public CStrikeAttack {
public:
    static constexpr std::int32_t kTypeId = 22;

    Judgement(CDungeonMap* map, std::int32_t killDivisor, std::int32_t randomTop)
        : CStrikeAttack(map), killDivisor(killDivisor), randomTop(randomTop)
    {
    }

    /// The judge's fixed amount: NextIntRange(5, randomTop) (bounds in either order) plus the
    /// run's kills divided by the divisor. 0 without the run's generator.
    static std::int32_t FixedAmount(const CActor& judge, std::int32_t killDivisor, std::int32_t randomTop);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// An able enemy strikes for the fixed amount (damage kind 2), anyone else by the strike
    /// formula (damage kind 0); then the strike itself.
    bool Execute() override;

    std::int32_t killDivisor;
    std::int32_t randomTop;
};
