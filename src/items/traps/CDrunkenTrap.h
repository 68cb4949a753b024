#pragma once
// The drunken trap: the victim becomes Drunk at once.

#include "items/CTrapImpl.h"

class CDrunkenTrap : public CTrapImpl {
public:
    bool Trigger(CCommandController* commands, CActor* actor) override;
};
