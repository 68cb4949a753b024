#pragma once
// Trip: the leader sees every other actor of the floor as a Yukkuri while it holds.

#include "game/actors/Condition.h"

class TripCondition final : public Condition {
public:
    std::int32_t GetType() const override { return Trip; }
    bool Start(std::int32_t turns) override;
    void End() override;
};
