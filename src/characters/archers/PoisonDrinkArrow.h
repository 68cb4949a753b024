#pragma once
// The poison arrow: it slows the actor it hits and takes a point of its strength. Bosses of
// the extra floors shrug it off; poison-eaters (Medicine, Yamame) grow a level on it instead.

#include "characters/archers/ArrowAttack.h"

class PoisonDrinkArrow : public ArrowAttack {
public:
    using ArrowAttack::ArrowAttack;

    /// 25 (毒薬).
    std::int32_t GetTypeId() const override { return 25; }
    std::int32_t PresentHit(CActor* victim, float time, bool several) override;
    std::int32_t ApplyHit(CActor* victim, bool several) override;

    /// The actor's gauge starts over at the value of its speed.
    static void ResetGauge(CActor& actor);

private:
    /// The hit as timed commands or at once; always 0 damage of its own.
    std::int32_t Hit(CActor* victim, float time, bool shown);
};
