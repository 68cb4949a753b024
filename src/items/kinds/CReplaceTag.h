#pragma once
// The user and the actor reached trade places.

#include "items/kinds/CTagImpl.h"

class CReplaceTag : public CTagImpl {
public:
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
};
