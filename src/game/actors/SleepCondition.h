#pragma once
// Sleep: the owner lies in its sleeping motion and cannot act; hits do not wake it.

#include "game/actors/Condition.h"

class SleepCondition : public Condition {
public:
    std::int32_t GetType() const override { return Sleep; }
    bool Start(std::int32_t turns) override;
    bool OnTurnStart() override;
    void End() override;

protected:
    /// Sleeping motion (unless playing), cannot act, gauge emptied.
    void HoldAsleep(bool restartMotion);
};
