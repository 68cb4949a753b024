#pragma once
// The cure-all: full healing or max HP +10, strength restored and bad conditions cleared; Medicine is disinfected.

#include "items/kinds/CDrugImpl.h"

class ElixirOfYagokoro : public CDrugImpl {
public:
    void AdjustEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition) override;
    void ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target, const ItemEffectParams& params,
                         const ItemEffectCondition& condition, float delay) override;
};
