#pragma once
// Armor: a cloud that absorbs whole hits until its points are used up; floor-counted.

#include "game/actors/Condition.h"

class ArmorCondition final : public Condition {
public:
    std::int32_t GetType() const override { return Armor; }
    /// A fresh start sets the points: 50 for party members, else 10 / 30 / 50 by rank.
    bool Start(std::int32_t turns) override;
    /// Absorbs the hit; ends when the points do not cover it.
    bool OnHit(DamageRequest& request) override;
};
