#pragma once
// StealthEx: an enemy unseen for one floor; refused by every other category.

#include "game/actors/Condition.h"

class StealthExCondition final : public Condition {
public:
    std::int32_t GetType() const override { return StealthEx; }
    bool Start(std::int32_t turns) override;
};
