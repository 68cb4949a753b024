#pragma once
// Tea heals (a tea lover fully, max HP up at full HP) but hurts a ghost that is no extra boss.

#include "items/kinds/CDrugImpl.h"

class GreenTea : public CDrugImpl {
public:
    void AdjustEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition) override;

protected:
    virtual std::int32_t Amount() const { return 20; }
    virtual std::int32_t MaxHpGain() const { return 1; }
};
