#pragma once
// The sleeping arrow: the actor it hits falls asleep.

#include "characters/archers/ArrowAttack.h"

class SleepDrinkArrow : public ArrowAttack {
public:
    using ArrowAttack::ArrowAttack;

    /// 26 (睡眠薬).
    std::int32_t GetTypeId() const override { return 26; }
    std::int32_t PresentHit(CActor* victim, float time, bool several) override;
    std::int32_t ApplyHit(CActor* victim, bool several) override;
};
