#pragma once
// Poison: HP and strength lost, except that Medicine and Yamame thrive on it.

#include "items/kinds/CDrugImpl.h"

class PoisonDrink : public CDrugImpl {
public:
    void AdjustEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition) override;
};
