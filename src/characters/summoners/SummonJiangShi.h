#pragma once
// Seiga's summon: one to three jiang-shi (Yoshika) on free cells around her.

#include "characters/summoners/SummonMethod.h"

class SummonJiangShi : public SummonMethod {
public:
    /// Weight 10.
    explicit SummonJiangShi(CDungeonMap* map = nullptr) : SummonMethod(map, 10) {}

    /// 118.
    std::int32_t GetTypeId() const override { return 118; }
    /// The cast, then 1-3 Yoshika on the shuffled neighbours that take them, with one line
    /// telling how many came; none (and no line) while the run bars the kind.
    void Present() override;
};
