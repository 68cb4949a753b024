#pragma once
// The finer tea: heals more, raises max HP more, and clears every bad condition.

#include "items/kinds/GreenTea.h"

class Gyokuro : public GreenTea {
public:
    void ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target, const ItemEffectParams& params,
                         const ItemEffectCondition& condition, float delay) override;

protected:
    std::int32_t Amount() const override { return 100; }
    std::int32_t MaxHpGain() const override { return 3; }
};
