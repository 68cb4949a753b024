#pragma once
// The gust: the victim is blown to a random cell of another room.

#include "items/CTrapImpl.h"
#include "game/objects/GridPoint.h"

#include <optional>

class CDungeonMap;

class CBlastTrap : public CTrapImpl {
public:
    bool Trigger(CCommandController* commands, CActor* actor) override;

    /// Puts the actor on its new cell; when it moved, it faces south, stands, and the party
    /// looks around.
    static void LandActor(CActor* actor, GridPoint from, GridPoint to);
    /// A cell of a random room other than the actor's own (any room from a corridor, the one
    /// room of a floor with one) that the actor may stand on; none on a floor without rooms or
    /// when the chosen room has no such cell.
    static std::optional<GridPoint> FindDestination(const CDungeonMap& map, const CActor& actor);
};
