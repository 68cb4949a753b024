#pragma once
// Freeze: the owner stands still and cannot act; a real hit frees it, and a hit from the
// leader's side lets it act again this very turn.

#include "game/actors/Condition.h"

class FreezeCondition final : public Condition {
public:
    std::int32_t GetType() const override { return Freeze; }
    bool Start(std::int32_t turns) override;
    bool OnTurnStart() override;
    bool OnHit(DamageRequest& request) override;
    void End() override;

private:
    void Hold();
};
