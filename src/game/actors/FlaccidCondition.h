#pragma once
// Flaccid: strength reads 1 while it holds (the actor's strength rule tests the active bit);
// its end sets the strength again so the real value shows.

#include "game/actors/Condition.h"

class FlaccidCondition final : public Condition {
public:
    std::int32_t GetType() const override { return Flaccid; }
    bool Start(std::int32_t turns) override;
    void End() override;
};
