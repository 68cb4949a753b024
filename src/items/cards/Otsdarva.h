#pragma once
// Used at the water's edge, the waterway swallows the user. The player is carried to the next
// floor after a five-second wait, and some of its things may turn into water on the way; a
// partner only comes up again; anyone else is gone from the floor.

#include "items/cards/CCardImpl.h"

class Otsdarva final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;

    /// The run ends the floor and starts the next one.
    static void ReachNextFloor(CActor& player);
    /// A partner is shown again; anyone else leaves the floor without a death.
    static void Vanish(CActor& user);

private:
    void QueueSoakedItems(CCommandController& commands, CActor& player);
};
