#pragma once
// Rolls 1-5: strength or a level lost, or Slow, Confusion or Trip.

#include "items/kinds/CFoodImpl.h"

class MockWaffle : public CFoodImpl {
public:
    void ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target, const ItemEffectParams& params,
                         const ItemEffectCondition& condition, float delay) override;
    void AdjustEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition) override;
};
