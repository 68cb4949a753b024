#pragma once
// The gust: the victim is blown to a random cell of another room.

#include "items/CTrapImpl.h"
#include "game/objects/GridPoint.h"

class CBlastTrap : public CTrapImpl {
public:
    bool Trigger(CCommandController* commands, CActor* actor) override;

    /// Puts the actor on its new cell; when it moved, it faces south, stands, and the party
    /// looks around.
    static void LandActor(CActor* actor, GridPoint from, GridPoint to);
};
