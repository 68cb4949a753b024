#pragma once
// Wriggle's special: she calls more of her kind onto the floor, where the player cannot see
// them arrive; the floor's enemy limit holds the call back.

#include "game/attacks/CSkillAttack.h"

#include <cstdint>

class Increase : public CSkillAttack {
public:
    /// Weight 15, straight line, reach 1.
    explicit Increase(CDungeonMap* map = nullptr);

    /// 143.
    std::int32_t GetTypeId() const override { return 143; }
    /// True: the call happens in the presentation.
    bool Execute() override { return true; }
    /// Whether the player sees the user's own cell.
    bool IsVisibleToPlayer() const override;
    /// The cast, the two calling motions, then the line; the allies come while it is built.
    void PresentAnimated() override;
    /// The allies come at once, the floor's enemy limit permitting.
    void ApplyEffect() override;

    /// 1-3 Wriggles at random room cells; those the camera shows are taken off again. Whether
    /// one stayed.
    bool CallAllies();
    /// Whether the floor holds as many enemies as it allows.
    bool FloorIsFull() const;
};
