#pragma once
// The floor fills with 8 to 15 traps of its own trap table.

#include "items/cards/CCardImpl.h"

#include <cstdint>

class KingsField final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;

    static void SpreadTraps(CActor& user);
};
