#pragma once
// Cures bad conditions and weak strength, or sterilises Yamame and Medicine.

#include "items/kinds/CTagImpl.h"

class CUniversalRemedyTag : public CTagImpl {
public:
    /// Acts when the target can be sterilised or has something to cure.
    bool TryApply(CCommandController* commands, CActor* user, IGameObj* target, float delay) override;
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
};
