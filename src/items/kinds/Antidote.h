#pragma once
// Restores strength; disinfects Medicine and Yamame (a low rank dies of it).

#include "items/kinds/CDrugImpl.h"

class Antidote : public CDrugImpl {
public:
    void AdjustEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition) override;
    void ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target, const ItemEffectParams& params,
                         const ItemEffectCondition& condition, float delay) override;
};
