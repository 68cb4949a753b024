#pragma once
// The user falls silent (or the curse holder does, when the player declares it).

#include "items/cards/CCardImpl.h"

#include <cstdint>

class JeSouhaite final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
};
