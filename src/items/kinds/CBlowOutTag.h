#pragma once
// Blows the actor reached away along the user's facing.

#include "items/kinds/CTagImpl.h"

class CBlowOutTag : public CTagImpl {
public:
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
};
