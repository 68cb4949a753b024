#pragma once
// The boss Tenshi's call: while a LightStone stands, five keystone funnels; otherwise two
// LightStones beside her (two cells left and right, a row down) and three funnels anywhere in
// the rooms. Her barrier stands again after it. Whether the player sees it changes only the
// show, never who comes.

#include "game/attacks/CSkillAttack.h"

#include <cstdint>
#include <vector>

class SummonFunnel : public CSkillAttack {
public:
    static constexpr std::int32_t kTypeId = 132; // "要石召喚"
    static constexpr std::int32_t kCount = 5;

    /// Anywhere, never chosen by weight; it never damages.
    explicit SummonFunnel(CDungeonMap* map = nullptr);

    std::int32_t GetTypeId() const override { return kTypeId; }
    /// Keeps the target.
    bool Execute() override { return TargetChosen(); }
    void PresentAnimated() override;
    void ApplyEffect() override;

    /// The actors the last call brought.
    const std::vector<IGameObj*>& Summoned() const { return summoned_; }

private:
    /// Calls the five and raises her barrier; shown, with her flash, the smoke of those the
    /// player sees a tenth of a second apart and her line in the list, else the line at once.
    void Call(bool shown);

    std::vector<IGameObj*> summoned_;
};
