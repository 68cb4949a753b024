#pragma once
// The sukima trap: one carried item that is not worn goes through a gap to a random free cell
// of a random room. It lies in the open from the moment it is made.

#include "items/CTrapImpl.h"
#include "game/objects/GridPoint.h"

struct ActorRunContext;

class CSukimaTrap : public CTrapImpl {
public:
    /// Shown from the start, so it springs with the chance of a revealed trap.
    bool LoadParams() override { return ShowFromStart(*this); }
    bool Trigger(CCommandController* commands, CActor* actor) override;

    /// The load step of the traps shown from the moment they are made (this and the warp trap).
    static bool ShowFromStart(CTrapImpl& trap);
    /// The item leaves its holder and falls at the cell by a drop action queued after the
    /// trap's own; it tells what becomes of the item.
    static void SendItem(const ActorRunContext* run, IItemImpl& item, GridPoint position);
};
