#pragma once
// Yukkuri and Scapegoat: the owner is drawn and named as someone else while it holds.

#include "game/actors/Condition.h"

template <std::int32_t Kind> class DisguiseCondition final : public Condition {
public:
    std::int32_t GetType() const override { return Kind; }
    bool Start(std::int32_t turns) override;
    void End() override;
};

using YukkuriCondition = DisguiseCondition<Yukkuri>;
using ScapegoatCondition = DisguiseCondition<Scapegoat>;
