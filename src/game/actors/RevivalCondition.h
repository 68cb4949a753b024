#pragma once
// Revival: a charm that cancels one death by queueing a revival; lasts one floor.

#include "game/actors/Condition.h"

class RevivalCondition final : public Condition {
public:
    std::int32_t GetType() const override { return Revival; }
    bool Start(std::int32_t turns) override;
    /// Queues the revival, cancels the death and is used up.
    bool OnDeath(const DeadInfo& info) override;
};
