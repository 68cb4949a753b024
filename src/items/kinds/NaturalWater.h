#pragma once
// Water: quenches the player's thirst, weakens Chen (a low rank dies of it), strengthens Nitori.

#include "items/kinds/CDrugImpl.h"

class NaturalWater : public CDrugImpl {
public:
    void AdjustEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition) override;
    void ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target, const ItemEffectParams& params,
                         const ItemEffectCondition& condition, float delay) override;
};
