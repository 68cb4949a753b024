#pragma once
// Seiga's summon: one to three jiang-shi (Yoshika) on free cells around her.

#include "game/attacks/CAttackMethod.h"

class SummonJiangShi : public CAttackMethod {
public:
    /// Straight line, reach 1, weight 10.
    explicit SummonJiangShi(CDungeonMap* map = nullptr);

    /// 118.
    std::int32_t GetTypeId() const override { return 118; }
    /// True: they come in the presentation.
    bool Execute() override { return true; }
    /// The cast, then 1-3 Yoshika on the shuffled neighbours that take them, with one line
    /// telling how many came; none (and no line) while the run bars the kind.
    void Present() override;
    /// Whether the player sees the caster's cell or a cell around it.
    bool IsVisibleToPlayer() const override;
    /// An actor with a free cell around it.
    bool CanChoose(IGameObj* object) const override;
};
