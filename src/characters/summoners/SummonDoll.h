#pragma once
// Alice's summon: one doll on a free cell around the summoner, in a puff of smoke.

#include "characters/summoners/SummonMethod.h"

class SummonDoll : public SummonMethod {
public:
    /// Weight 10.
    explicit SummonDoll(CDungeonMap* map = nullptr) : SummonMethod(map, 10) {}

    /// 6.
    std::int32_t GetTypeId() const override { return 6; }
    /// The flash, then one doll on the first shuffled neighbour that takes it, with its line;
    /// nothing comes (and nothing is said) while the run bars dolls.
    void Present() override;
};
