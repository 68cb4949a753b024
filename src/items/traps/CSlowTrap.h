#pragma once
// The slowness trap: the victim becomes Slow.

#include "items/CTrapImpl.h"

class CSlowTrap : public CTrapImpl {
public:
    bool Trigger(CCommandController* commands, CActor* actor) override;
};
