#pragma once
// The guard robot's strafing: a checkerboard over the arena (its first room); whoever
// stands on a marked cell loses half of its HP, rounded up, through the fixed-damage rule.

#include "bosses/CannonAttack.h"
#include "game/objects/GridPoint.h"

class MachineGunFire : public CannonAttack {
public:
    static constexpr std::int32_t kTypeId = 171;

    explicit MachineGunFire(CDungeonMap* map);

    /// 171 (機銃掃射).
    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Every second cell of each row of the first room, the parity chosen by one coin flip.
    bool MarkCells(std::vector<CCell*>& cells, CActor& owner, std::int32_t direction, std::int32_t halfWidth) override;
    /// One fixed hit of half the target's HP per target (0 under Invincible).
    bool Execute() override;
    void Present() override;
    /// Impacts on the marked cells in view from 0.6 s after the start; the time the hits follow.
    float PresentShots(float start);
    /// Every result at the time (at once and quietly where unseen).
    void PresentHits(float start);
    /// Whether the cell's square meets the camera's view.
    bool IsCellInView(GridPoint cell) const;
};
