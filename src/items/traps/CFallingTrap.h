#pragma once
// The falling trap: 5 to 10 fixed damage; it never breaks unless forced.

#include "items/CTrapImpl.h"

class CFallingTrap : public CTrapImpl {
public:
    bool Trigger(CCommandController* commands, CActor* actor) override;
};
