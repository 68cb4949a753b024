#pragma once
// Miko calls her retainers, Toziko and Futo, onto free cells around her, then strikes.

#include "characters/summoners/SummonMethod.h"

class SummonNobles : public SummonMethod {
public:
    /// Weight 10.
    explicit SummonNobles(CDungeonMap* map = nullptr) : SummonMethod(map, 10) {}

    /// 72.
    std::int32_t GetTypeId() const override { return 72; }
    /// Her call; each retainer the run does not bar on the next shuffled neighbour that takes
    /// it; the line when one came; then her strike when the target is in its reach.
    void Present() override;
};
