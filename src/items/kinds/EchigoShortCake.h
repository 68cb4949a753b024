#pragma once
// Eaten by Yoshika, it is the end of her.

#include "items/kinds/CFoodImpl.h"

class EchigoShortCake : public CFoodImpl {
public:
    void ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target, const ItemEffectParams& params,
                         const ItemEffectCondition& condition, float delay) override;
};
