#pragma once
// The hunger trap: the player loses 10 satiety.

#include "items/CTrapImpl.h"

class CHungerTrap : public CTrapImpl {
public:
    bool Trigger(CCommandController* commands, CActor* actor) override;
};
