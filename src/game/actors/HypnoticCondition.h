#pragma once
// Hypnotic: the leader's turns are handed to its behaviour; counted at the end of its own
// actions. On any other owner it becomes Confusion.

#include "game/actors/Condition.h"

class HypnoticCondition final : public Condition {
public:
    std::int32_t GetType() const override { return Hypnotic; }
    bool Start(std::int32_t turns) override;
    bool OnTurnEnd() override { return false; }
    bool OnActionEnd() override;
};
