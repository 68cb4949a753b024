#pragma once
// Raises a barrier: on the cell ahead when used, round the actor hit when thrown.

#include "items/kinds/CTagImpl.h"

class CSanctuaryTag : public CTagImpl {
public:
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
    /// A barrier on the cell ahead of the user.
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
    /// A wide barrier round the target's cell.
    void OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float delay) override;
    /// Places the sanctuary tag landform on the cell and, when placed, activates it (narrow or
    /// wide).
    static void RaiseBarrier(CCell* cell, CActor* actor, bool wide);
};
