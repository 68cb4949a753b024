#pragma once
// Hibernation: sleep that heals a tenth of the maximum HP at every start and every turn start,
// and wakes at the turn start that finds HP full.

#include "game/actors/SleepCondition.h"

class HibernationCondition : public SleepCondition {
public:
    std::int32_t GetType() const override { return Hibernation; }
    bool Start(std::int32_t turns) override;
    bool OnTurnStart() override;

protected:
    /// HP += a tenth of the maximum, rounded half away from zero, clamped.
    void HealTenth();
};
