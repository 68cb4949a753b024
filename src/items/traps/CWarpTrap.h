#pragma once
// The warp trap: the actor is sent to a random cell of another room. It always springs, lies
// in the open from the start and never breaks.

#include "items/traps/CBlastTrap.h"
#include "items/traps/CSukimaTrap.h"

class CWarpTrap : public CBlastTrap {
public:
    bool LoadParams() override { return CSukimaTrap::ShowFromStart(*this); }
    bool Trigger(CCommandController* commands, CActor* actor) override;
};
