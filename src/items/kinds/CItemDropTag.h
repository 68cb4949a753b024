#pragma once
// Knocks an item out of the actor reached: a Heavy item drops at its feet, any other flies.

#include "items/kinds/CTagImpl.h"

class CItemDropTag : public CTagImpl {
public:
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
};
