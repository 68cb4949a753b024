/*
 * Adjusts only the level number, adding to whatever it already holds.
 */
#pragma once
// A level more.

#include "items/kinds/CDrugImpl.h"

class LSD : public CDrugImpl {
public:
    void AdjustEffect(CActor*, CActor*, ItemEffectParams& params, ItemEffectCondition&) override { params.level += 1; }
};
