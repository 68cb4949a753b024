#pragma once
// Sets cells on fire: a line ahead when used, a cross round the actor hit when thrown.

#include "items/kinds/CTagImpl.h"

class CBurnOutTag : public CTagImpl {
public:
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
    /// A line of at most 5 burning cells ahead of the user.
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
    /// A cross of fire on the target's cell.
    void OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float delay) override;
    /// Sets the cell on fire (or rekindles it) at the time; false for no cell or one that cannot
    /// burn; true without a fire for a trap or stair lying there.
    static bool BurnCell(CTagImpl* tag, CCommandController& commands, CActor* user, CCell* cell, float time);
    /// A fire already on the cell is rekindled; else a fire is placed there, its igniter the
    /// user, and takes the item (no trap or stair) and the actor on the cell.
    static void IgniteCell(CActor* user, CCell* cell);
};
