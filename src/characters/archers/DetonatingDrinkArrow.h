#pragma once
// The explosive arrow: where it reaches an actor, an explosion of radius 1 goes off around
// that actor's cell; the explosion does the rest.

#include "characters/archers/ArrowAttack.h"

class DetonatingDrinkArrow : public ArrowAttack {
public:
    using ArrowAttack::ArrowAttack;

    /// 27 (爆薬).
    std::int32_t GetTypeId() const override { return 27; }
    /// Queues the explosion; 0.
    std::int32_t PresentHit(CActor* victim, float time, bool several) override;
    std::int32_t ApplyHit(CActor* victim, bool several) override;

private:
    void Detonate(CActor* victim);
};
