#pragma once
// Seiga raises a dying jiang-shi beside her: full HP, fast asleep.

#include "game/attacks/CSkillAttack.h"

class ReviveJiangShi : public CSkillAttack {
public:
    /// Straight line, reach 1, never chosen by weight.
    explicit ReviveJiangShi(CDungeonMap* map = nullptr);

    /// 119.
    std::int32_t GetTypeId() const override { return 119; }
    /// The chosen target is the only one.
    bool Execute() override { return TargetChosen(); }
    /// The cast; the raised one vanishes and comes back in smoke, with the line.
    void PresentAnimated() override;
    /// Raised at once, visible, the line logged.
    void ApplyEffect() override;

    /// Full HP and asleep.
    static void Raise(CActor& raised);
};
