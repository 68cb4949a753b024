#pragma once
// Alice's summon: one doll on a free cell around the summoner, in a puff of smoke.

#include "game/attacks/CAttackMethod.h"

class SummonDoll : public CAttackMethod {
public:
    /// Straight line, reach 1, weight 10.
    explicit SummonDoll(CDungeonMap* map = nullptr);

    /// 6.
    std::int32_t GetTypeId() const override { return 6; }
    /// True: the doll comes in the presentation.
    bool Execute() override { return true; }
    /// The flash, then one doll on the first shuffled neighbour that takes it, with its line;
    /// nothing comes (and nothing is said) while the run bars dolls.
    void Present() override;
    /// Whether the player sees the summoner's cell or a cell around it.
    bool IsVisibleToPlayer() const override;
    /// An actor with a free cell around it.
    bool CanChoose(IGameObj* object) const override;
};
