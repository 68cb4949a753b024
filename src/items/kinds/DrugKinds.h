/*
 * Gives each drug kind a class over a common base and ties the classes to numbers through an enum.
 * There are two places to differ: AdjustEffect edits the numbers and the condition for a target,
 * while ApplyKindEffect receives them as const and queues commands for what the numbers cannot
 * express. Classes with an empty body take both from the base. Gyokuro alone builds on another
 * drug, reusing the rules of GreenTea with larger amounts.
 */
#pragma once
// The 24 drug kinds. Most differ only by their table row (condition and picture); the ones
// below adjust the changes for their target.

#include "items/kinds/CDrugImpl.h"

// The values follow from the position, starting at 0: kDetonatingPowder is 17 and
// kElixirOfYagokoro 23. An entry put in the middle shifts all later kinds, so the order has to
// match whatever is indexed by kind.
enum eDrugType : std::int32_t {
    kGreenTea, kGyokuro, kDokudami, kAntidote, kMuscleDrink, kNaturalWater, kLSD, kStrongDrink, kMightyDrink,
    kEyeDrops, kSpeedUpDrink, kBerserkDrink, kPoisonDrink, kEnervationDrink, kConfusionDrink, kSleepingDrink,
    kSlowmoDrink, kDetonatingPowder, kKonowata, kSake, kTea, kRedPotion, kWaftagePotion, kElixirOfYagokoro,
    // Not a drug but the count, 24; it must stay last.
    kDrugKinds
};

/// Tea heals (a tea lover fully, max HP up at full HP) but hurts a ghost that is no extra boss.
class GreenTea : public CDrugImpl {
public:
    void AdjustEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition) override;

protected:
    // Serves both directions: added to the healing for most targets, negated as the loss for a
    // ghost.
    virtual std::int32_t Amount() const { return 20; }
    // Granted only when the target is already at its maximum HP.
    virtual std::int32_t MaxHpGain() const { return 1; }
};
// Inherits AdjustEffect and changes it only through the two amounts: +100 HP instead of +20, or
// -100 for a ghost, and 3 maximum HP instead of 1.
class Gyokuro : public GreenTea {
public:
    void ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target, const ItemEffectParams& params,
                         const ItemEffectCondition& condition, float delay) override;

protected:
    std::int32_t Amount() const override { return 100; }
    std::int32_t MaxHpGain() const override { return 3; }
};
// Unlike GreenTea it has no rule for ghosts and does not look at the current HP.
class Dokudami : public CDrugImpl {
public:
    void AdjustEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition) override;
};
// Restores strength, except for the two poison types, which may lose a level instead.
class Antidote : public CDrugImpl {
public:
    void ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target, const ItemEffectParams& params,
                         const ItemEffectCondition& condition, float delay) override;
    void AdjustEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition) override;
};
// Raises strength and its maximum together by 1, for any target.
class MuscleDrink : public CDrugImpl {
public:
    void AdjustEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition) override;
};
// Its number changes concern two actor types only: one may lose a level, the other gains one.
class NaturalWater : public CDrugImpl {
public:
    void ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target, const ItemEffectParams& params,
                         const ItemEffectCondition& condition, float delay) override;
    void AdjustEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition) override;
};
// Adds a level without looking at the target, so no one is exempt.
class LSD : public CDrugImpl {
public:
    void AdjustEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition) override;
};
class StrongDrink : public CDrugImpl {};
class MightyDrink : public CDrugImpl {};
class EyeDrops : public CDrugImpl {
public:
    void ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target, const ItemEffectParams& params,
                         const ItemEffectCondition& condition, float delay) override;
};
class SpeedUpDrink : public CDrugImpl {};
class BerserkDrink : public CDrugImpl {};
// Costs 5 HP and 1 strength, but gives the poison types a level; extra bosses are untouched.
class PoisonDrink : public CDrugImpl {
public:
    void AdjustEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition) override;
};
class EnervationDrink : public CDrugImpl {
public:
    void AdjustEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition) override;
};
class ConfusionDrink : public CDrugImpl {};
class SleepingDrink : public CDrugImpl {};
class SlowmoDrink : public CDrugImpl {};
// Works through ApplyKindEffect alone, since an explosion is an action and not a change of
// numbers.
class DetonatingPowder : public CDrugImpl {
public:
    void ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target, const ItemEffectParams& params,
                         const ItemEffectCondition& condition, float delay) override;
};
// Adds 10 satiety, whoever the target is.
class Konowata : public CDrugImpl {
public:
    void AdjustEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition) override;
};
class Sake : public CDrugImpl {};
class Tea : public CDrugImpl {};
class RedPotion : public CDrugImpl {};
class WaftagePotion : public CDrugImpl {};
// The two overrides share the work: one sets HP and strength, the other deals with conditions and
// with the type that the first leaves out.
class ElixirOfYagokoro : public CDrugImpl {
public:
    void ApplyKindEffect(CCommandController& commands, CActor* user, CActor& target, const ItemEffectParams& params,
                         const ItemEffectCondition& condition, float delay) override;
    void AdjustEffect(CActor* user, CActor* target, ItemEffectParams& params, ItemEffectCondition& condition) override;
};

/// A new drug of the kind; null outside 0..23.
CDrugImpl* CreateDrugImpl(std::int32_t kind);
