#pragma once
// Quick on the actor reached: for the rest of the floor on an enemy, 2 or 3 turns on anyone else;
// a floor tag spares the player.

#include "items/kinds/CConditionTag.h"

class CAccelerateTag : public CConditionTag {
public:
    /// Spares the player.
    bool TryApply(CCommandController* commands, CActor* user, IGameObj* target, float delay) override;

protected:
    Hit HitFor(const CActor& target) override;
};
