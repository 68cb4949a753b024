#pragma once
// Dozing and Slumber: light sleep for one floor. A hit ends it, and at every turn end an
// opposing actor in the owner's room or next to it may wake it (10 % a head for Dozing,
// certain for Slumber). An owner outside every room wakes at once.

#include "game/actors/SleepCondition.h"

template <std::int32_t Kind> class LightSleepCondition final : public SleepCondition {
public:
    std::int32_t GetType() const override { return Kind; }
    bool Start(std::int32_t turns) override;
    bool OnTurnEnd() override;
    bool OnHit(DamageRequest&) override { return true; }
};

using DozingCondition = LightSleepCondition<Dozing>;
using SlumberCondition = LightSleepCondition<Slumber>;

/// Whether a sleeper wakes: at once outside the map or any room; else each living actor of the
/// other side in its room (not a maze) or next to it rolls 1-100 against the percent.
bool DozingWakeCheck(const CActor& owner, std::int32_t percent);
