#pragma once
// The wider laser: three cells wide, half of Riduzi's HP, twice (20-40 + the cost).

#include "items/cards/MasterSpark.h"

class FinalSpark final : public MasterSpark {
public:
    std::int32_t GetHpCost(const CActor& riduzi) const override;
    std::int32_t GetBeamWidth() const override { return 2; }
    std::int32_t CalcPower(CActor& striker, CActor& target) override;
    /// The splash, the wider beam and head, and a short shake.
    float PlayEffect(CCommandController& commands, CActor& striker, float time) override;
};
