#pragma once
// Torpor: a hidden hibernation for one floor; wakes at a full-HP turn start like Hibernation.

#include "game/actors/HibernationCondition.h"

class TorporCondition final : public HibernationCondition {
public:
    std::int32_t GetType() const override { return Torpor; }
    bool Start(std::int32_t turns) override;
    void End() override;
};
