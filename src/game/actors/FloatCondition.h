#pragma once
// Float: the owner hovers for one floor whatever turns are asked; it counts as a floating race
// and can stand on water. Its hover height swings with its own clock.

#include "game/actors/Condition.h"

class FloatCondition final : public Condition {
public:
    std::int32_t GetType() const override { return Float; }
    bool Start(std::int32_t turns) override;
    void UpdateIcon(float seconds) override;
    void End() override;
    /// The hover height in pixels (0 before the clock first moves).
    float Height() const;

private:
    float phase_ = 0;
    bool swung_ = false; // the clock has moved
    std::int32_t waterBefore_ = 0; // the water entry's value bits before the start
};
