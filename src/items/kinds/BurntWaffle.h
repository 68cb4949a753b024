#pragma once
// Rolls 1-3: three strength or three levels lost, or HP down to 1.

#include "items/kinds/CFoodImpl.h"

class BurntWaffle : public CFoodImpl {
public:
    void ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target, const ItemEffectParams& params,
                         const ItemEffectCondition& condition, float delay) override;
    void AdjustEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition) override;
};
