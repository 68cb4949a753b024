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
    /// Sets the cell on fire at the time; false for no cell or one that cannot burn.
    static bool BurnCell(CTagImpl* tag, CCommandController& commands, CActor* user, CCell* cell, float time);
    /// A fire landform on the cell.
    static void IgniteCell(CActor* user, CCell* cell);
};
