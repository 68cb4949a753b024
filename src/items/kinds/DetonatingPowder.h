#pragma once
// An explosion where it lands instead of a drink.

#include "items/kinds/CDrugImpl.h"

class DetonatingPowder : public CDrugImpl {
public:
    void ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target, const ItemEffectParams& params,
                         const ItemEffectCondition& condition, float delay) override;
};
