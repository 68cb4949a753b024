#pragma once
// The leg-hold trap: the victim is bound for 10 turns.

#include "items/CTrapImpl.h"

class CLegHoldTrap : public CTrapImpl {
public:
    bool Trigger(CCommandController* commands, CActor* actor) override;
};
