#pragma once
// Melancholic: the owner will not act, and the gloom spreads to every actor beside it that is
// not yet melancholic, at every turn start.

#include "game/actors/Condition.h"

class MelancholicCondition final : public Condition {
public:
    std::int32_t GetType() const override { return Melancholic; }
    bool Start(std::int32_t turns) override;
    bool OnTurnStart() override;
};
