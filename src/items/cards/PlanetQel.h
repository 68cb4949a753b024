#pragma once
// Tenfold gravity: every actor of the floor is slowed and can no longer pick items up.

#include "items/cards/CCardImpl.h"

#include <cstdint>

class PlanetQel final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;

    /// Decides a Slow and a Gravity hit on every actor of the floor now and times their
    /// outcome, the summary lines and "周囲の重力が、10倍になった！" at `time`.
    void ApplyGravity(CCommandController& commands, float time, CActor& user);
};
