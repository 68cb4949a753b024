#pragma once
// Miko calls her retainers, Toziko and Futo, onto free cells around her, then strikes.

#include "game/attacks/CAttackMethod.h"

class SummonNobles : public CAttackMethod {
public:
    /// Straight line, reach 1, weight 10.
    explicit SummonNobles(CDungeonMap* map = nullptr);

    /// 72.
    std::int32_t GetTypeId() const override { return 72; }
    /// True: they come in the presentation.
    bool Execute() override { return true; }
    /// Her call; each retainer the run does not bar on the next shuffled neighbour that takes
    /// it; the line when one came; then her strike when the target is in its reach.
    void Present() override;
    /// Whether the player sees her cell or a cell around it.
    bool IsVisibleToPlayer() const override;
    /// An actor with a free cell around it.
    bool CanChoose(IGameObj* object) const override;
};
