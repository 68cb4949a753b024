#pragma once
// The widest laser: five cells wide, nine tenths of Riduzi's HP, twice (50-100 + 1.5 x cost).

#include "items/cards/MasterSpark.h"

class FinalMasterSpark final : public MasterSpark {
public:
    std::int32_t GetHpCost(const CActor& riduzi) const override;
    std::int32_t GetBeamWidth() const override { return 3; }
    std::int32_t CalcPower(CActor& striker, CActor& target) override;
    /// The star, the splash, the widest beam and head, a spinning ring and a shake.
    float PlayEffect(CCommandController& commands, CActor& striker, float time) override;
};
