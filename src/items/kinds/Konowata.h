#pragma once
// A salty delicacy: ten more satiety than a drink.

#include "items/kinds/CDrugImpl.h"

class Konowata : public CDrugImpl {
public:
    void AdjustEffect(CActor*, CActor*, ItemEffectParams& params, ItemEffectCondition&) override { params.satiety += 10; }
};
