#pragma once
// Starvation: the leader at zero satiety. Each action end logs a warning (the first four),
// costs 1 HP from the second on (none on a stronghold floor) and queues the death at 0 HP;
// it ends at the first action end with satiety above 0. Neither turns nor floors end it.

#include "game/actors/Condition.h"

class StarvationCondition final : public Condition {
public:
    std::int32_t GetType() const override { return Starvation; }
    bool Start(std::int32_t turns) override;
    bool OnTurnEnd() override { return false; }
    bool OnActionEnd() override;
    bool OnFloorChange() override { return false; }
};
