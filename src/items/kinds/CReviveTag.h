#pragma once
// Revival on the actor reached; the player gets only the item effect.

#include "items/kinds/CConditionTag.h"

class CReviveTag : public CConditionTag {
protected:
    Hit HitFor(const CActor& target) override;
};
