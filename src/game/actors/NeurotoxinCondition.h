#pragma once
// Neurotoxin: the owner's maximum HP is halved while it holds.

#include "game/actors/Condition.h"

class NeurotoxinCondition final : public Condition {
public:
    std::int32_t GetType() const override { return Neurotoxin; }
    bool Start(std::int32_t turns) override;
    bool OnTurnStart() override;
    void End() override;
};
