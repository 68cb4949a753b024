#pragma once
// Food: eaten by the player to fill the stomach; a few kinds heal, grow, give a condition or
// surprise. Only the player gains from the table; anyone else gets only the kind's own effect.
// Kanako with a sweet tooth and Yoshika eat certain food thrown at them instead of being hit.

#include "items/kinds/CDrugImpl.h"

enum eFoodType : std::int32_t {
    kSpecialWaffle, kBigWaffle, kWaffle, kFruitWaffle, kMockWaffle, kBurntWaffle, kCake, kEchigoShort, kEclair,
    kCreamPuff, kIshiwariZakura, kPolkaWaffle, kYamameSundae, kSpecialWaffleMaxG, kFoodKinds
};

class CFoodImpl : public CDrugImpl {
public:
    bool LoadParams() override;
    void UpdateAbilityCapacity() override;
    /// Food is never hidden: its name.
    const char* GetDisplayName() const override;
    const char* GetReading() const override;
    const char* GetDescription() const override;
    std::int32_t GetBuyPrice() const override;
    std::int32_t GetSellPrice() const override;
    /// The base strike, except that Kanako with Sweets and Yoshika facing an Echigo shortcake
    /// are not struck (they eat it).
    bool CheckThrowHit(DamageResult& hit, DamageRequest& request) override;
    /// The user eats it.
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
    /// Only a treat the actor eats instead of being struck is eaten; nothing otherwise.
    void OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float delay) override;
    /// As drinking, with the eater's own lines, then the cherry picking and the kind's effect.
    void Consume(CCommandController* commands, CActor* user, CActor* target, float delay) override;
    /// The eater's hurt reaction and a certain death when the loss reaches its HP.
    void ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target, const ItemEffectParams& params,
                         const ItemEffectCondition& condition, float delay) override;
    /// 172 + kind.
    std::int32_t CauseId() const override;
    /// Food hits are of kind 4.
    std::int32_t HitKind() const override { return 4; }
    /// The eating picture.
    std::int32_t GetKindEffect() const override;
    /// Suwako next to the eater takes a bite and heals by her CherryPicking rate.
    void TryCherryPicking(CCommandController& commands, CActor* eater, float delay);
    /// The eating picture on the actor's cell, 30 pixels below its middle.
    void PlayEatEffect(CCommandController& commands, CActor& actor, float delay);
    /// An ally healed along shows the eating picture.
    void PlayKindEffect(CCommandController& commands, CActor& actor, float delay) override { PlayEatEffect(commands, actor, delay); }
    /// The kind's row of stats and condition.
    void GetEffectParams(ItemEffectParams& params, ItemEffectCondition& condition) const override;

    /// Whether a thrown food is eaten by the actor it reached instead of striking it.
    bool IsEatenWhenThrownAt(const CActor* target) const;
    /// The changes one eating gives the target: the row for the player (max satiety only on a
    /// full stomach unless the kind always raises it), nothing for anyone else; the kind's
    /// adjustment, Kanako's Sweets (HP 999) and Edacity (+10 satiety) on top.
    void PrepareEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition) override;
    /// The party member who picks at the eater's food: the last Suwako next to the eater whose
    /// amulet holds CherryPicking; null without one.
    static CActor* FindCherryPicker(CActor* eater);
    /// How much of her max HP the picker heals: 0.5 for the first CherryPicking in the list and
    /// 0.25 for each further one, the same again for the fixed ones.
    static double CherryPickRate(std::int32_t listed, std::int32_t fixed);

protected:
    /// The eating picture's effect id.
    static constexpr std::int32_t kEatEffect = 168;
    /// A roll low..high from the game's generator of the actor's run; low without one.
    static std::int32_t Roll(const CActor* actor, std::int32_t low, std::int32_t high);
};
