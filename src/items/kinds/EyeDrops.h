#pragma once
// Clairvoyance for the whole party, and every trap of the floor shown, whoever drinks it.

#include "items/kinds/CDrugImpl.h"

class EyeDrops : public CDrugImpl {
public:
    void ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target, const ItemEffectParams& params,
                         const ItemEffectCondition& condition, float delay) override;
};
