/*
 * Declares a food that overrides both effect hooks and keeps an outcome number and two item
 * pointers between them, exposed through const getters.
 */
#pragma once
// Rolls 1-4: a full stomach, fortune, stronger equipment, or full healing with a guard.

#include "items/kinds/CFoodImpl.h"

class FruitWaffle : public CFoodImpl {
public:
    void ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target, const ItemEffectParams& params,
                         const ItemEffectCondition& condition, float delay) override;
    void AdjustEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition) override;
    std::int32_t Outcome() const { return outcome_; }
    IItemImpl* RememberedWeapon() const { return weapon_; }
    IItemImpl* RememberedShield() const { return shield_; }

private:
    // Starts at 0, which lies outside the rolls 1 to 4.
    std::int32_t outcome_ = 0;
    IItemImpl* weapon_ = nullptr;
    IItemImpl* shield_ = nullptr;
};
