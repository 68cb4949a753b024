#pragma once
// The drug family: drinks and powders an actor drinks, is given or has thrown at it. Each kind
// starts from its table row (a condition, an effect picture, 5 satiety for the player), adjusts
// it for the target, and adds its own effect; food reuses the same record and slots.

#include "items/IItemImpl.h"
#include "game/turns/ItemEffectParams.h"

#include <vector>

struct DamageResult;

/// The drug kinds, each a class of its own.
enum eDrugType : std::int32_t {
    kGreenTea, kGyokuro, kDokudami, kAntidote, kMuscleDrink, kNaturalWater, kLSD, kStrongDrink, kMightyDrink,
    kEyeDrops, kSpeedUpDrink, kBerserkDrink, kPoisonDrink, kEnervationDrink, kConfusionDrink, kSleepingDrink,
    kSlowmoDrink, kDetonatingPowder, kKonowata, kSake, kTea, kRedPotion, kWaftagePotion, kElixirOfYagokoro,
    kDrugKinds
};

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

    /// The user drinks it.
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
    /// The actor reached drinks it, the thrower as user.
    void OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float delay) override;
    /// Decides the changes for the target as hit results now and appends their telling and
    /// applying at the delay, the healing shared through WideRange and the kind's own effect.
    void Consume(CCommandController* commands, CActor* user, CActor* target, float delay) override;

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

    /// The kind's effect after the common steps: by default the target's hurt reaction when it
    /// lost HP or took a bad condition, and a certain death when the loss reaches its HP.
    virtual void ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target,
                                 const ItemEffectParams& params, const ItemEffectCondition& condition, float delay);
    /// The splash of a drug reaching another actor (picture and sound) where the player sees.
    virtual void PlaySplashEffect(CCommandController& commands, CActor& target, float delay);
    /// Heals the user's WideRange allies by the amount, each within its own maximum.
    virtual void SpreadHealing(CCommandController& commands, CActor* user, std::int32_t amount, float delay);
    /// The kind's picture on an actor healed along (where the player sees it).
    virtual void PlayKindEffect(CCommandController& commands, CActor& actor, float delay);

    /// The picture the kind plays on its drinker (eEffectType); -1 for none.
    virtual std::int32_t GetKindEffect() const;
    /// The death cause id of the kind (186 + kind).
    virtual std::int32_t CauseId() const;
    /// The hit kind of its changes and of a death it causes (drugs 5).
    virtual std::int32_t HitKind() const;

protected:
    /// Heals the target by the amount (within its maximum) through the item's hit, applied and
    /// told at the delay.
    void HealByItem(CCommandController& commands, CActor* user, CActor& target, std::int32_t amount, float delay);
    /// Kills the target outright with the message, when the drug's hit lands.
    void KillByDrug(CCommandController& commands, CActor* user, CActor& target, const char* message, float delay);
    /// Appends the removal of every bad condition from the target.
    void RemoveBadConditions(CCommandController& commands, CActor& target, float delay);
};

/// Whether the actor counts the ability on its weapon, shield or amulet (orb counts plus the
/// items' fixed ones; nothing under Yukkuri).
bool WearsAbility(const CActor* actor, std::int32_t ability);
