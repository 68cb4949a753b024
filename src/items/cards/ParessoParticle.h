#pragma once
// The actors around the user, the party aside, fall asleep.

#include "items/cards/CCardImpl.h"

#include <cstdint>

class ParessoParticle final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
};
