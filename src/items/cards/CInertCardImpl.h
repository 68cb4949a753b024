#pragma once
// The cards of the player's own that do nothing when declared (their use is
// CCardImpl::UseWithoutEffect); what they do while carried belongs to the deep route's miasma
// bursts, where they are used up.

#include "items/cards/CCardImpl.h"

class CInertCardImpl : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override
    {
        UseWithoutEffect(commands, user, target, delay);
    }
};
