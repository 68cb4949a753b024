#pragma once
// Madness fills the floor: every enemy goes berserk and the player sees things.

#include "items/cards/CCardImpl.h"

class DeadSpace final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
};
