#pragma once
// Raises an enemy one rank; a floor tag acts on enemies only.

#include "items/kinds/CTagImpl.h"

class CLevelUpTag : public CTagImpl {
public:
    /// Acts on enemies only.
    bool TryApply(CCommandController* commands, CActor* user, IGameObj* target, float delay) override;
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
};
