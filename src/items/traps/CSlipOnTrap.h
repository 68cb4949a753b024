#pragma once
// The slip-on trap: the player's weapon, shield and amulet all come off, cursed or not.

#include "items/CTrapImpl.h"

class CSlipOnTrap : public CTrapImpl {
public:
    bool Trigger(CCommandController* commands, CActor* actor) override;
};
