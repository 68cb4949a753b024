#pragma once
// Makes the actor reached use one of its special attacks on the user.

#include "items/kinds/CTagImpl.h"

class CInvokeTag : public CTagImpl {
public:
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
};
