#pragma once
// Lightning on the actor reached; thrown, it strikes with every use.

#include "items/kinds/CTagImpl.h"

class CThunderBoltTag : public CTagImpl {
public:
    static constexpr std::int32_t kCause = 259;
    /// Lightning of 20..30.
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
    /// Lightning of 20..30 times the uses.
    void OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float delay) override;
    /// Slot 47: the damage (doubled by Bagua on the user) through the fixed-damage rules,
    /// decided now, shown and applied from the delay; a death is queued when it kills.
    virtual void StrikeTarget(CCommandController* commands, CActor* user, CActor* target, float delay,
                              std::int32_t damage);
};
