#pragma once
// Every wall of a Normal floor falls: the floor becomes one room.

#include "items/cards/CCardImpl.h"

#include <cstdint>

class WallOfBerlin final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;

    static void Demolish(CActor& user);
};
