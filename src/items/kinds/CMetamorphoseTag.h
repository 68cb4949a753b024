#pragma once
// Turns an enemy into another of the floor's enemies; others become Yukkuri.

#include "items/kinds/CTagImpl.h"

class CMetamorphoseTag : public CTagImpl {
public:
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
};
