/*
 * Adds to two numbers of the effect before it is applied, keeping what they already hold.
 */
#pragma once
// Strength and max strength +1.

#include "items/kinds/CDrugImpl.h"

class MuscleDrink : public CDrugImpl {
public:
    void AdjustEffect(CActor*, CActor*, ItemEffectParams& params, ItemEffectCondition&) override
    {
        params.strength += 1;
        params.maxStrength += 1;
    }
};
