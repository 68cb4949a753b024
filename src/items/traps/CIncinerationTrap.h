#pragma once
// The incineration trap: fixed damage, the carried tags lose uses, frozen items thaw.

#include "items/CTrapImpl.h"

class CIncinerationTrap : public CTrapImpl {
public:
    bool Trigger(CCommandController* commands, CActor* actor) override;

    /// Takes 0-5 uses from a tag the actor still carries; an empty one is destroyed.
    static void BurnTag(CActor* owner, IItemImpl* tag);
    /// Thaws everything the actor carries; one line when anything was frozen.
    static void ThawCarriedItems(CActor* actor);
};
