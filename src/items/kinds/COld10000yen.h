#pragma once
// An old note: the item effect and nothing else.

#include "items/kinds/CTagImpl.h"

class COld10000yen : public CTagImpl {
public:
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
};
