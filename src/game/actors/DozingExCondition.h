#pragma once
// DozingEx: sleep for one floor that only a hit or the floor change ends.

#include "game/actors/SleepCondition.h"

class DozingExCondition final : public SleepCondition {
public:
    std::int32_t GetType() const override { return DozingEx; }
    bool Start(std::int32_t turns) override;
    bool OnHit(DamageRequest&) override { return true; }
};
