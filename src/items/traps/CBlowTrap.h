#pragma once
// The blow trap: the victim is blown backwards and hurt by what stops it.

#include "items/CTrapImpl.h"

class CBlowTrap : public CTrapImpl {
public:
    bool Trigger(CCommandController* commands, CActor* actor) override;
};
