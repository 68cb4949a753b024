#pragma once
// Slow on the actor reached: for the rest of the floor on an enemy that is no boss, 20 turns on
// anyone else; nothing on the guards' boss.

#include "items/kinds/CConditionTag.h"

class CDecelerateTag : public CConditionTag {
protected:
    Hit HitFor(const CActor& target) override;
};
