#pragma once
// Debility: every action end costs 1 HP (and the leader 1 satiety), off stronghold floors; the
// death is queued at 0 HP. It takes Starvation's place.

#include "game/actors/Condition.h"

class DebilityCondition final : public Condition {
public:
    std::int32_t GetType() const override { return Debility; }
    bool Start(std::int32_t turns) override;
    bool OnActionEnd() override;
};
