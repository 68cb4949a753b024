#pragma once
// Quick and Slow: each removes the other; the owner's speed doubles or halves elsewhere while
// active. Its walking and standing motions play faster or slower while it holds.

#include "game/actors/Condition.h"

template <std::int32_t Kind> class PaceCondition final : public Condition {
public:
    std::int32_t GetType() const override { return Kind; }
    /// Quick on an owner holding exactly one whole action adds a second one at once.
    bool Start(std::int32_t turns) override;
    void UpdateIcon(float seconds) override;
    void End() override;
};

using QuickCondition = PaceCondition<Quick>;
using SlowCondition = PaceCondition<Slow>;
