#pragma once
// Invincible: every hit's loss becomes 0; bad kinds are refused while it holds.

#include "game/actors/Condition.h"

class InvincibleCondition final : public Condition {
public:
    std::int32_t GetType() const override { return Invincible; }
    bool Start(std::int32_t turns) override;
    bool OnHit(DamageRequest& request) override;
};
