#pragma once
// The drug family: drinks and powders an actor drinks, is given or has thrown at it. Each kind
// starts from its table row (a condition, an effect picture, 5 satiety for the player), adjusts
// it for the target, and adds its own effect; food reuses the same record and slots.

#include "items/IItemImpl.h"
#include "items/ItemEffectParams.h"

#include <vector>

class CDrugImpl : public IItemImpl {
public:
    /// The kind's abilities from the table.
    bool LoadParams() override;
    /// As many places as the kind's table abilities.
    void UpdateAbilityCapacity() override;
    const char* GetDisplayName() const override;
    const char* GetName() const override;
    const char* GetReading() const override;
    const char* GetDescription() const override;
    /// The first price row; a curse or blessing changes nothing.
    std::int32_t GetBuyPrice() const override;
    std::int32_t GetSellPrice() const override;

    /// The kind's row: satiety 5 and the kind's condition.
    virtual void GetEffectParams(ItemEffectParams& params, ItemEffectCondition& condition) const;
    /// The kind's changes for this target; the default changes nothing.
    virtual void AdjustEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition);
    /// The changes one drinking gives the target (before the turn layer clamps them): the row,
    /// no satiety for anyone but the player (+10 with Edacity), then the kind's adjustment.
    virtual void PrepareEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition);
    /// The actors a healing of this actor reaches through WideRange: one ability the eight
    /// neighbours, two or more all it can see; only its own side, never itself.
    virtual void CollectWideRangeTargets(CActor* actor, std::vector<CActor*>& out) const;

    /// The picture the kind plays on its drinker (eEffectType); -1 for none.
    std::int32_t GetKindEffect() const;
};

/// Whether the actor counts the ability on its weapon, shield or amulet (orb counts plus the
/// items' fixed ones; nothing under Yukkuri).
bool WearsAbility(const CActor* actor, std::int32_t ability);
