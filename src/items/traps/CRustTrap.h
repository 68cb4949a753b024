#pragma once
// The rust trap: the weapon's or the shield's correction drops by one, unless it is blessed
// or already at its lowest.

#include "items/CTrapImpl.h"

class CRustTrap : public CTrapImpl {
public:
    bool Trigger(CCommandController* commands, CActor* actor) override;
};
