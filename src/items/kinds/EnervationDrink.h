#pragma once
// A level less for anyone but an extra boss.

#include "items/kinds/CDrugImpl.h"

class EnervationDrink : public CDrugImpl {
public:
    void AdjustEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition) override;
};
