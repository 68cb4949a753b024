#pragma once
// A bitter tea: max HP +5, or full healing for a tea lover.

#include "items/kinds/CDrugImpl.h"

class Dokudami : public CDrugImpl {
public:
    void AdjustEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition) override;
};
