#pragma once
// Sheltered: the owner hides in a gap and cannot act; everyone on the other side (everyone
// else, for a hider outside the party) loses its target. It ends once its count passes the
// limit at a turn start, or at a hit.

#include "game/actors/Condition.h"

class ShelteredCondition final : public Condition {
public:
    std::int32_t GetType() const override { return Sheltered; }
    bool Start(std::int32_t turns) override;
    bool OnTurnStart() override;
    bool OnTurnEnd() override { return false; }
    bool OnHit(DamageRequest&) override { return true; }
    void End() override;
};
