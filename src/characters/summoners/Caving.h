#pragma once
// Seiga opens the wall she stands in.

#include "game/attacks/CSkillAttack.h"

class Caving : public CSkillAttack {
public:
    /// Her own cell (range type 5), never chosen by weight.
    explicit Caving(CDungeonMap* map = nullptr);

    /// 120.
    std::int32_t GetTypeId() const override { return 120; }
    /// The chosen target (herself) is the only one.
    bool Execute() override { return TargetChosen(); }
    /// The wall opens under her with a burst and its sound.
    void PresentAnimated() override;
    /// The wall opens under her.
    void ApplyEffect() override;

private:
    void Dig();
};
