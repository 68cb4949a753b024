#pragma once
// The pitfall: the player drops to the next floor, unhurt; nothing on the dungeon's last floor.

#include "items/CTrapImpl.h"

class CPitfallTrap : public CTrapImpl {
public:
    bool Trigger(CCommandController* commands, CActor* actor) override;
};
