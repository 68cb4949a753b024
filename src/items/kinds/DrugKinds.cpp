/*
 * Adjusts the numbers of a drug's effect to whoever receives it and creates drugs by kind. Each
 * AdjustEffect edits the parameters it is handed and leaves the actor itself untouched. Some lines
 * assign and so replace the incoming value, while others add to it, and that difference matters
 * when a rule is changed. The small predicates at the top decide who is exempt: some drugs ask
 * only about the extra-boss race, others also about Silence.
 */
#include "items/kinds/DrugKinds.h"

#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kRaceSpirit = 4;
constexpr std::int32_t kDevotedTeaDrinker = 168;
enum : std::int32_t { kChen = 4, kMedicine = 31, kNitori = 40, kYamame = 66 };

bool IsExtraBoss(const CActor& actor) { return actor.status.HasRace(kRaceExtraBoss); }
bool IsSealed(const CActor& actor) { return actor.conditions.IsActive(Silence); }
bool IsPoisonKind(const CActor& actor) { return actor.status.type == kMedicine || actor.status.type == kYamame; }
// Free of both the extra-boss race and Silence: open to a drug's special rule.
bool IsOpen(const CActor& actor) { return !IsExtraBoss(actor) && !IsSealed(actor); }

// Strength restored to its ceiling (the turn layer keeps it within the maximum).
std::int32_t RestoredStrength(const CActor& actor)
{
    // The bonus may push the sum out of range either way: 14 + 3 = 17 gives 15, 3 - 5 = -2 gives
    // 1, while 8 - 2 gives 6.
    return std::clamp(actor.status.maxStrength + actor.status.strengthBonus, 1, 15);
}

} // namespace

void GreenTea::AdjustEffect(CActor*, CActor* target, ItemEffectParams& params, ItemEffectCondition&)
{
    if (!target)
        return;
    // An extra boss of this race skips the branch and is healed like anyone else.
    if (target->status.HasRace(kRaceSpirit) && !IsExtraBoss(*target)) {
        // Assigned, not added, so an incoming hp value is dropped: -20 for green tea, -100 for
        // Gyokuro through its own Amount.
        params.hp = -Amount();
        return;
    }
    const std::int32_t maxHp = target->status.GetMaxHp();
    // The ability replaces the amount with the whole maximum; otherwise the amount goes on top of
    // the incoming value.
    params.hp = WearsAbility(target, kDevotedTeaDrinker) ? maxHp : params.hp + Amount();
    // Looks at the HP before this drink takes effect, so a drink that merely fills the bar does
    // not raise the maximum.
    if (target->status.hp == maxHp)
        params.maxHp += MaxHpGain();
}

void Dokudami::AdjustEffect(CActor*, CActor* target, ItemEffectParams& params, ItemEffectCondition&)
{
    if (!target)
        return;
    if (WearsAbility(target, kDevotedTeaDrinker))
        params.hp = target->status.GetMaxHp();
    else
        params.maxHp += 5;
}

void Antidote::AdjustEffect(CActor*, CActor* target, ItemEffectParams& params, ItemEffectCondition&)
{
    if (!target)
        return;
    // These two types leave by the return below whether or not they lose a level, so their
    // strength is never restored here.
    if (IsPoisonKind(*target)) {
        // At rank 1 there is no level to take, so nothing changes.
        if (IsOpen(*target) && target->status.rank > 1)
            params.level -= 1;
        return;
    }
    params.strength = RestoredStrength(*target);
}

void MuscleDrink::AdjustEffect(CActor*, CActor*, ItemEffectParams& params, ItemEffectCondition&)
{
    params.strength += 1;
    params.maxStrength += 1;
}

void NaturalWater::AdjustEffect(CActor*, CActor* target, ItemEffectParams& params, ItemEffectCondition&)
{
    // An extra boss or a silenced actor gets neither the loss nor the gain.
    if (!target || !IsOpen(*target))
        return;
    // At rank 1 this type falls through to the next test, fails it too and keeps its level.
    if (target->status.type == kChen && target->status.rank > 1)
        params.level -= 1;
    else if (target->status.type == kNitori)
        params.level += 1;
}

void LSD::AdjustEffect(CActor*, CActor*, ItemEffectParams& params, ItemEffectCondition&) { params.level += 1; }

void PoisonDrink::AdjustEffect(CActor*, CActor* target, ItemEffectParams& params, ItemEffectCondition&)
{
    // Silence is not asked about here, so a silenced poison type still gains its level.
    if (!target || IsExtraBoss(*target))
        return;
    if (IsPoisonKind(*target)) {
        params.level += 1;
        return;
    }
    params.hp -= 5;
    params.strength -= 1;
}

void EnervationDrink::AdjustEffect(CActor*, CActor* target, ItemEffectParams& params, ItemEffectCondition&)
{
    if (target && !IsExtraBoss(*target))
        params.level -= 1;
}

void Konowata::AdjustEffect(CActor*, CActor*, ItemEffectParams& params, ItemEffectCondition&) { params.satiety += 10; }

void ElixirOfYagokoro::AdjustEffect(CActor*, CActor* target, ItemEffectParams& params, ItemEffectCondition&)
{
    // This type is left out entirely, so not even its strength is restored.
    if (!target || target->status.type == kMedicine)
        return;
    const std::int32_t maxHp = target->status.GetMaxHp();
    // Asks for the whole maximum rather than the missing part: at 40 of 60 HP it sets 60. At 60 of
    // 60 the maximum grows by 10 instead.
    if (target->status.hp < maxHp)
        params.hp = maxHp;
    else
        params.maxHp += 10;
    // Reached from both branches above, so strength comes back whatever the HP was.
    params.strength = RestoredStrength(*target);
}

// Hands over a fresh object on each call; the caller must be ready for null.
CDrugImpl* CreateDrugImpl(std::int32_t kind)
{
    switch (kind) {
    case kGreenTea: return new GreenTea;
    case kGyokuro: return new Gyokuro;
    case kDokudami: return new Dokudami;
    case kAntidote: return new Antidote;
    case kMuscleDrink: return new MuscleDrink;
    case kNaturalWater: return new NaturalWater;
    case kLSD: return new LSD;
    case kStrongDrink: return new StrongDrink;
    case kMightyDrink: return new MightyDrink;
    case kEyeDrops: return new EyeDrops;
    case kSpeedUpDrink: return new SpeedUpDrink;
    case kBerserkDrink: return new BerserkDrink;
    case kPoisonDrink: return new PoisonDrink;
    case kEnervationDrink: return new EnervationDrink;
    case kConfusionDrink: return new ConfusionDrink;
    case kSleepingDrink: return new SleepingDrink;
    case kSlowmoDrink: return new SlowmoDrink;
    case kDetonatingPowder: return new DetonatingPowder;
    case kKonowata: return new Konowata;
    case kSake: return new Sake;
    case kTea: return new Tea;
    case kRedPotion: return new RedPotion;
    case kWaftagePotion: return new WaftagePotion;
    case kElixirOfYagokoro: return new ElixirOfYagokoro;
    default: return nullptr;
    }
}
