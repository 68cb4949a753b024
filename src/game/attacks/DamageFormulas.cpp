/*
 * Decides whether a hit lands and how much damage it does. HitCheck rolls against a hit rate,
 * while CalcDamage picks a formula by damage kind. The formulas start from AttackValue minus
 * DefenceValue and scale the difference by small factor functions, each of which returns a neutral
 * 1 or 0 when its condition does not apply. All of them read one DamageContext and draw from its
 * generator, so the order of the rolls is part of the outcome. Two calls also write: CriticalBonus
 * sets ctx.critical, and ThrowingCoinsBonus spends money from the purse.
 */
#include "game/attacks/DamageFormulas.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapGeometry.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorItemHost.h"
#include "game/attacks/CAttackMethod.h"
#include "game/attacks/OrbType.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Damage {
namespace {

constexpr std::int32_t kDamageFormulasRaceBits = 20;
constexpr std::int32_t kBossBit = 18, kDamageFormulasExtraBossBit = 19, kSpecterBit = 7;
constexpr std::int32_t kDamageFormulasItemOther = 9, kItemStair = 13;
constexpr std::int32_t kMoney = 1, kDamageFormulasEndowedMoney = 6;
constexpr std::uint8_t kCursedStatus = 0x02;
constexpr std::int32_t kMaxMoney = 999'999'999;
constexpr std::int32_t kDesperateTactic = 3;
constexpr float kLogScale = 4.8990793f;

CActor* DamageFormulasAsActor(IGameObj* object)
{
    // Null for a missing object or one that is not an actor. The helpers below accept null, so the
    // formulas can pass this result on unchecked.
    return object && object->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(object) : nullptr;
}

bool Has(const CActor* actor, std::int32_t condition) { return actor && actor->conditions.IsActive(condition); }
bool IsPlayer(const CActor* actor) { return actor && actor->status.category == kActorPlayer; }
bool IsPartner(const CActor* actor) { return actor && actor->status.category == kActorFriend; }
bool HasRace(const CActor* actor, std::int32_t bit) { return actor && (actor->status.raceBits >> bit) & 1U; }
bool DamageFormulasIsExtraBoss(const CActor* actor) { return HasRace(actor, kDamageFormulasExtraBossBit); }
IActorItemHost* DamageFormulasItems(const CActor* actor) { return actor && actor->run ? actor->run->items : nullptr; }

// A whole number from 1 to 100, so "Roll <= n" succeeds n times in 100. The context's random must
// be set before any function here that rolls.
std::int32_t Roll(const DamageContext& ctx) { return ctx.random->NextIntRange(1, 100); }

// log10 in double, kept as a float.
float Log10(float x) { return static_cast<float>(std::log10(static_cast<double>(x))); }

float Square(float x) { return x * x; }

std::int32_t Purse(const CActor* actor)
{
    return actor && actor->run && actor->run->purse ? *actor->run->purse : 0;
}

float PurseBonus(const CActor* attacker)
{
    if (!IsPlayer(attacker))
        return 0.0f;
    const std::int32_t purse = Purse(attacker);
    // Thresholds are inclusive: 4999 gives nothing, 5000 gives 0.13 and 10000 gives 0.25.
    return purse >= 10000 ? 0.25f : purse >= 5000 ? 0.13f : 0.0f;
}

float StrongRate(const CActor* attacker) { return Has(attacker, Strong) ? 1.1f : 1.0f; }
// Strength 8 is the neutral point with a factor of 1; strength 12 gives 1.5. The attacker must not
// be null here, unlike in the neighbouring helpers.
float Str8(const CActor* attacker) { return static_cast<float>(attacker->GetStrength()) * 0.125f; }
float HardRate(const CActor* defender) { return Has(defender, Hardening) ? 0.5f : 1.0f; }
// The range is not centred on 1: its middle is 0.975, so an average hit falls slightly below the
// computed value.
float RandomFactor(const DamageContext& ctx) { return ctx.random->NextFloatRange(0.825f, 1.125f); }

// Kind 0-style tail: a small or negative value becomes 1 or 2 by a roll.
std::int32_t Finish(const DamageContext& ctx, float f)
{
    // The low case rolls 2 in 20 of 100 cases and 1 otherwise. Since 0.5 already rounds up to 1, a
    // formula ending here never yields 0.
    if (f < 0.5f)
        return Roll(ctx) > 80 ? 2 : 1;
    return Round(f);
}

std::int32_t BaseHitRate(std::int32_t kind, bool party)
{
    switch (kind) {
    case 0: return party ? 95 : 85;
    case 2: return party ? 95 : 90;
    case 3: return 95;
    default: return 100;
    }
}

} // namespace

std::int32_t Round(float x)
{
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return static_cast<std::int32_t>(x > 0 ? std::trunc(x + 0.5f) : std::trunc(x - 0.5f));
}

// ---- Hit roll ----

std::int32_t FlyingEvasion(const DamageContext& ctx)
{
    const CActor* defender = DamageFormulasAsActor(ctx.defender);
    if (!Has(defender, Float))
        return 0;
    // The 20 and 10 are whole percentage points, taken straight off the hit rate by HitCheck.
    return static_cast<std::int32_t>(defender->OrbBonus(OrbType::Flying, 20, 10, OrbType::kAmulet));
}

// Builds a percentage for the hit kind and rolls against it once. A missing defender is never hit,
// and a floor with misses switched off hits without consuming a roll.
bool HitCheck(std::int32_t hitKind, const DamageContext& ctx)
{
    if (!ctx.defender)
        return false;
    if (ctx.map && ctx.map->GetDescription() && !ctx.map->GetDescription()->Floor.EnableMiss)
        return true;
    const CActor* attacker = ctx.attacker;
    const bool party = attacker && attacker->IsPartyMember();
    std::int32_t rate = BaseHitRate(hitKind, party);
    if (hitKind == 0) {
        // The first match wins, so Hit or UnavoidableAttack also cancels the penalty of being
        // drunk, and a drunk attacker's 20 is not changed further by Whiff.
        if (attacker && attacker->CountOrb(OrbType::Hit, OrbType::kWeapon) > 0)
            rate = 100;
        else if (attacker && attacker->CountOrb(OrbType::UnavoidableAttack, OrbType::kAmulet) > 0)
            rate = 100;
        else if (Has(attacker, Drunk) && attacker->CountOrb(OrbType::DedicatedDrinker) == 0)
            rate = 20;
        else if (attacker && attacker->CountOrb(OrbType::Whiff, OrbType::kAmulet) > 0)
            rate = 75;
        // The defender's adjustments come after the attacker's fixed rates, so even a rate of 100
        // can be brought down by evasion.
        if (const CActor* defender = DamageFormulasAsActor(ctx.defender)) {
            // This bonus is a fraction and is scaled to percentage points: 0.1 takes 10 off the
            // rate.
            if (defender->CountOrb(OrbType::Avoid, OrbType::kShield) > 0)
                rate -= static_cast<std::int32_t>(100.0f * defender->OrbBonus(OrbType::Avoid, 0.1f, 0.03f, OrbType::kShield));
            const std::int32_t light = defender->CountOrb(OrbType::Light, OrbType::kShield);
            if (light >= 1) {
                // Carrying little makes the defender harder to hit. With one Light orb, 2 items
                // give 2 * 10 - 55 = -35 and 6 items give +5, so a heavy load raises the
                // attacker's rate instead.
                rate += defender->CountCarriedItems() * (11 - light) - 55;
            }
            rate -= FlyingEvasion(ctx);
        }
    } else if (hitKind == 1) {
        rate = ctx.method ? ctx.method->hitRate : 100;
    } else if (hitKind == 3 && attacker) {
        // Starting from 95, the rate is 90 at distance 2 or 3 and 85 from 4 on; closer targets
        // keep 95.
        const std::int32_t d = GridDistance(ctx.defender->cell, attacker->cell);
        if (d == 2 || d == 3)
            rate -= 5;
        else if (d >= 4)
            rate -= 10;
    } else if (hitKind >= 4 && hitKind <= 9) {
        rate = 100;
    }
    // A rate of 0 or less could never succeed, so it returns without drawing a number. A rate of
    // 100 or more still draws one.
    if (rate <= 0)
        return false;
    return Roll(ctx) <= rate;
}

// ---- Curves ----

float StatCurve(std::int32_t a)
{
    // The logarithm below is undefined for 2 and less, so low values use a straight line instead.
    // Its slope makes both branches meet: at 8 each gives about 5.46.
    if (a < 8)
        return static_cast<float>(a) * 0.125f * 5.463696037168631f;
    return Square(Log10(static_cast<float>(a) * 0.5f - 1.0f) * kLogScale);
}

// The attack contributed by a weapon: b is its strength with the boosters added, c its correction,
// which may be negative.
float WeaponAttackPart(std::int32_t level, std::int32_t b, std::int32_t c)
{
    const float fb = static_cast<float>(b);
    const float e = Square(Log10(fb * 0.534759f + 1.0f) * kLogScale);
    // A negative correction scales the base down in proportion: b = 10 and c = -3 leave 70 percent
    // of e. The test for b == 0 prevents a division by zero.
    if (c < 0)
        return b == 0 ? 0.0f : e * static_cast<float>(b + c) / fb;
    const float d = Log10(fb + 1.0f) * kLogScale;
    // The level counts as at least 1, which keeps the divisor above zero when b is 0. The share
    // per correction point shrinks as level and strength grow: b = 0, level 4 and c = 2 add 2 *
    // 0.5 = 1.
    const float ratio = 2.0f / static_cast<float>(b + std::max(level, 1));
    return e + static_cast<float>(c) * (ratio + 0.02f * Square(d));
}

float ShieldDefencePart(std::int32_t a, std::int32_t b)
{
    const float d = Square(Log10(static_cast<float>(std::max(a, 0)) * 0.4f + 1.0f) * kLogScale);
    // As for weapons, a negative correction cuts the base in proportion: a = 10 and b = -4 leave
    // 60 percent of d. A strength of 0 or less gives no defence at all.
    if (b < 0)
        return a <= 0 ? 0.0f : d * static_cast<float>(a + b) / static_cast<float>(a);
    const float e = Log10(static_cast<float>(a) + 1.0f) * kLogScale;
    return d + (0.02f * Square(e) + 0.5f) * static_cast<float>(b);
}

float ShieldDefenceValue(std::int32_t a, std::int32_t b)
{
    const float part = ShieldDefencePart(a, b);
    // Odd positive corrections keep their fraction while other values are rounded. With a = 0, b =
    // 1 returns 0.5 as it is, and b = 2 returns 1.
    if (b > 0 && b % 2 == 1)
        return part;
    return static_cast<float>(Round(part));
}

// ---- Factors ----

float AttackValue(const DamageContext& ctx)
{
    const CActor* attacker = ctx.attacker;
    if (!attacker)
        return 0.0f;
    // Only the player's attack is built from weapon, orbs and base attack; other actors supply a
    // finished value.
    if (!IsPlayer(attacker))
        return static_cast<float>(attacker->GetAttackPower());
    std::int32_t s = 0, c = 0;
    IActorItemHost* items = DamageFormulasItems(attacker);
    if (const IItemImpl* weapon = attacker->GetWeapon(); weapon && items) {
        // Growth counts up to 99 at most. The correction has no cap here.
        s = std::min(items->Growth(weapon), 99);
        c = items->Correction(weapon);
    }
    if (Has(attacker, Yukkuri)) {
        // Halves positive values and rounds up, so 7 becomes 4 and 6 becomes 3. This happens
        // before the AttackBooster count is added, which leaves the boosters at full worth.
        s = static_cast<std::int32_t>(static_cast<float>(s) * 0.5f + 0.5f);
        c = static_cast<std::int32_t>(static_cast<float>(c) * 0.5f + 0.5f);
    }
    const std::int32_t n = attacker->CountOrb(OrbType::AttackBooster);
    const float part = WeaponAttackPart(attacker->status.level, n + s, c);
    return static_cast<float>(Round(part + StatCurve(attacker->status.baseAttack)));
}

float DefenceValue(const DamageContext& ctx)
{
    const CActor* defender = DamageFormulasAsActor(ctx.defender);
    if (!defender)
        return 0.0f;
    if (IsPlayer(defender)) {
        std::int32_t s = 0, c = 0;
        IActorItemHost* items = DamageFormulasItems(defender);
        // Under Yukkuri the shield drops out entirely instead of being halved like the weapon;
        // DefenseBooster orbs still count.
        if (const IItemImpl* shield = defender->GetShield(); shield && items && !Has(defender, Yukkuri)) {
            s = defender->GetShieldStrength();
            c = items->Correction(shield);
        }
        return ShieldDefenceValue(defender->CountOrb(OrbType::DefenseBooster) + s, c);
    }
    // A partner on this tactic with a Desperate orb gives up its whole defence, the price of the
    // +1.0 that DesperateBonus adds under the same conditions.
    if (IsPartner(defender) && defender->status.tactic == kDesperateTactic &&
        defender->CountOrb(OrbType::Desperate, OrbType::kAmulet) > 0)
        return 0.0f;
    return static_cast<float>(defender->GetDefencePower());
}

float RaceKillerRate(const DamageContext& ctx)
{
    const CActor* defender = DamageFormulasAsActor(ctx.defender);
    if (!defender || !ctx.attacker)
        return 1.0f;
    const CActor* attacker = ctx.attacker;
    const bool extra = DamageFormulasIsExtraBoss(defender);
    float rate = 1.0f;
    // Bonuses of several matching races add up: two of 0.5 make a rate of 2.0. Against an extra
    // boss each one counts half.
    for (std::int32_t bit = 0; bit < kDamageFormulasRaceBits; ++bit) {
        if (!HasRace(defender, bit))
            continue;
        if (const std::int32_t race = OrbType::RaceOrbIndex(bit); race >= 0) {
            float bonus = attacker->OrbBonus(race, OrbType::RaceOrbBase(race), 0.1f, OrbType::kWeapon);
            rate += extra ? bonus * 0.5f : bonus;
        }
        if (const std::int32_t killer = OrbType::KillerOrbIndex(bit); killer >= 0) {
            float bonus = attacker->OrbBonus(killer, 0.5f, 0.25f, OrbType::kAmulet);
            rate += extra ? bonus * 0.5f : bonus;
        }
    }
    // The two counts are tested separately, so an amulet that satisfies both adds 4.0. These
    // additions are not halved for an extra boss.
    if (HasRace(defender, kSpecterBit)) {
        if (attacker->ItemOrbCount(OrbType::SpecterBuster, attacker->GetAmulet()) >= 1)
            rate += 2.0f;
        if (attacker->FixedOrbCount(OrbType::SpecterBuster, attacker->GetAmulet()) >= 1)
            rate += 2.0f;
    }
    return rate;
}

float TypeAffinityRate(const DamageContext& ctx)
{
    const CActor* attacker = ctx.attacker;
    const CActor* defender = DamageFormulasAsActor(ctx.defender);
    if (!attacker || !defender)
        return 1.0f;
    const bool extra = DamageFormulasIsExtraBoss(attacker);
    float rate = 1.0f;
    // Here the attacker's races are matched with the defender's protection. The cuts multiply
    // rather than add, so two of 0.2 leave 0.8 * 0.8 = 0.64 of the damage.
    for (std::int32_t bit = 0; bit < kDamageFormulasRaceBits; ++bit) {
        if (!HasRace(attacker, bit))
            continue;
        if (const std::int32_t anti = OrbType::AntiOrbIndex(bit); anti >= 0) {
            float bonus = defender->OrbBonus(anti, OrbType::RaceOrbBase(anti), 0.1f, OrbType::kShield);
            // An extra boss halves the protection, except that of AntiBoss and AntiExtraBoss,
            // which keep their full effect. The amulet's guard bonus below is halved without
            // exception.
            if (extra && anti != OrbType::AntiBoss && anti != OrbType::AntiExtraBoss)
                bonus *= 0.5f;
            rate *= 1.0f - bonus;
        }
        if (const std::int32_t guard = OrbType::GuardOrbIndex(bit); guard >= 0) {
            float bonus = defender->OrbBonus(guard, 0.3f, 0.1f, OrbType::kAmulet);
            if (extra)
                bonus *= 0.5f;
            rate *= 1.0f - bonus;
        }
    }
    return rate;
}

float SatietyRate(const DamageContext& ctx)
{
    if (!IsPlayer(ctx.attacker))
        return 1.0f;
    const std::int32_t satiety = ctx.attacker->status.satiety;
    struct Band {
        std::int32_t from;
        float rate;
    };
    static constexpr Band kBands[] = {{200, 2.0f}, {151, 1.25f}, {101, 1.13f}, {51, 1.0f}, {26, 0.98f}, {1, 0.9f}};
    // The bands run from high to low and the first lower bound reached decides, so their order
    // matters: 120 skips 200 and 151 and takes 1.13. A satiety below 1 reaches none and gets the
    // value after the loop.
    for (const Band& band : kBands)
        if (satiety >= band.from)
            return band.rate;
    return 1.25f;
}

float TerrainRate(const DamageContext& ctx)
{
    const CActor* attacker = ctx.attacker;
    if (!attacker || !ctx.map)
        return 1.0f;
    // Index -1 means the attacker stands in no room. This is decided first, so the stair check
    // below applies only inside rooms.
    if (ctx.map->GetRoomIndexAt(attacker->cell.x, attacker->cell.y) == -1)
        return 0.98f;
    const CCell* here = ctx.map->GetCell(attacker->cell.x, attacker->cell.y);
    IActorItemHost* items = DamageFormulasItems(attacker);
    if (here && items && here->Occupant(kGameObjItem) &&
        items->FloorItemCategory(here->Occupant(kGameObjItem)) == kItemStair)
        return 0.75f;
    return 1.0f;
}

float LengthenRate(const DamageContext& ctx)
{
    if (!ctx.attacker || ctx.attacker->CountOrb(OrbType::Lengthen, OrbType::kWeapon) == 0)
        return 1.0f;
    return ctx.attacker->OrbBonus(OrbType::Lengthen, 0.4f, 0.2f, OrbType::kWeapon);
}

float LowHpBonus(const DamageContext& ctx)
{
    const CActor* attacker = ctx.attacker;
    if (!attacker || !attacker->IsPartyMember())
        return 0.0f;
    const float ratio = static_cast<float>(attacker->status.hp) / static_cast<float>(attacker->status.GetMaxHp());
    // The limit is inclusive: 30 of 100 HP earns the bonus, 31 does not.
    return ratio <= 0.3f ? 0.25f : 0.0f;
}

// Rolls for a critical hit and returns an addend for the strike's bonus sum, not a factor. It also
// records the outcome in ctx.critical, which callers can read after the damage has been computed.
float CriticalBonus(DamageContext& ctx)
{
    const CActor* attacker = ctx.attacker;
    std::int32_t chance = ctx.criticalChance;
    if (Has(attacker, Drunk)) {
        chance = 100;
    } else if (attacker) {
        // Stronger and Critical each roll on their own.
        if (attacker->CountOrb(OrbType::Stronger, OrbType::kAmulet) > 0 && Roll(ctx) <= 5)
            chance = 100;
        // When the Critical orb's own 5 in 100 roll fails, OverDrive still makes the hit critical,
        // so the two orbs together guarantee it.
        if (attacker->CountOrb(OrbType::Critical, OrbType::kAmulet) > 0) {
            if (Roll(ctx) <= 5)
                chance = 100;
            else if (attacker->CountOrb(OrbType::OverDrive, OrbType::kAmulet) > 0)
                chance = 100;
        }
    }
    ctx.critical = false;
    // The roll is drawn even when the chance is already 100, and a chance of 0 can never succeed
    // because the lowest roll is 1.
    if (Roll(ctx) > chance)
        return 0.0f;
    ctx.critical = true;
    return attacker && attacker->CountOrb(OrbType::DedicatedDrinker) > 0 ? 2.0f : 1.0f;
}

float SurroundBonus(const DamageContext& ctx)
{
    const CActor* attacker = ctx.attacker;
    if (!attacker || !ctx.map)
        return 0.0f;
    const CCell* here = ctx.map->GetCell(attacker->cell.x, attacker->cell.y);
    if (!here)
        return 0.0f;
    std::array<IGameObj*, kDirectionCount> around{};
    // Fewer than two neighbours cannot reach the first bonus step, so the counting is skipped.
    if (ctx.map->GetNeighbourOccupants(here, around, kGameObjActor) < 2)
        return 0.0f;
    const bool party = attacker->IsPartyMember();
    std::int32_t opposing = 0;
    for (IGameObj* object : around) {
        const CActor* other = DamageFormulasAsActor(object);
        // Party attackers count enemies only; all others count party members. Neighbours on the
        // attacker's own side add nothing.
        if (other && (party ? other->status.category == kActorEnemy : other->IsPartyMember()))
            ++opposing;
    }
    // Indexed by the number of opponents: one gives nothing, two give 0.13 and all eight give 2.0.
    static constexpr float kBonus[] = {0.0f, 0.0f, 0.13f, 0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f};
    return kBonus[std::min(opposing, 8)];
}

float DesperateBonus(const DamageContext& ctx)
{
    const CActor* attacker = ctx.attacker;
    return IsPartner(attacker) && attacker->status.tactic == kDesperateTactic &&
                   attacker->CountOrb(OrbType::Desperate, OrbType::kAmulet) > 0
               ? 1.0f
               : 0.0f;
}

float MultiHitRate(const DamageContext& ctx)
{
    const CActor* attacker = ctx.attacker;
    if (IsPlayer(attacker) && attacker->CountOrb(OrbType::MultipleAttack, OrbType::kWeapon) > 0) {
        const auto k = static_cast<std::int32_t>(attacker->OrbBonus(OrbType::MultipleAttack, 4, 2, OrbType::kWeapon));
        // Each hit of a multiple attack is weakened, yet the series gains overall: a bonus of 4
        // gives 1/4 + 0.1 = 0.35 per hit, or 1.4 over four hits. The lower bound of 1 guards the
        // division.
        return 1.0f / static_cast<float>(std::max(k, 1)) + 0.1f;
    }
    if (IsPartner(attacker) && attacker->CountOrb(OrbType::DoubleAttack, OrbType::kAmulet) > 0)
        return 0.75f;
    return 1.0f;
}

float DamageBoosterRate(const DamageContext& ctx)
{
    const CActor* attacker = ctx.attacker;
    if (!IsPartner(attacker))
        return 1.0f;
    // Low orbs stack by count, while the mid and high ones count once however many there are:
    // three low and two mid give 1 + 0.15 + 0.1 = 1.25.
    float rate = 1.0f + 0.05f * static_cast<float>(attacker->CountOrb(OrbType::DamageBoosterLow, OrbType::kAmulet));
    if (attacker->CountOrb(OrbType::DamageBoosterMid) > 0)
        rate += 0.1f;
    if (attacker->CountOrb(OrbType::DamageBoosterHigh) > 0)
        rate += 0.2f;
    return rate;
}

float ReduceDamageRate(const DamageContext& ctx)
{
    const CActor* defender = DamageFormulasAsActor(ctx.defender);
    if (!IsPartner(defender))
        return 1.0f;
    // Stacks like DamageBoosterRate, but as a cut: two low and one high remove 0.3 and leave 0.7.
    float cut = 0.05f * static_cast<float>(defender->CountOrb(OrbType::ReduceDamageLow, OrbType::kAmulet));
    if (defender->CountOrb(OrbType::ReduceDamageMid) > 0)
        cut += 0.1f;
    if (defender->CountOrb(OrbType::ReduceDamageHigh) > 0)
        cut += 0.2f;
    return 1.0f - cut;
}

float DefenceOrbRate(const DamageContext& ctx)
{
    const CActor* defender = DamageFormulasAsActor(ctx.defender);
    if (!defender)
        return 1.0f;
    float x = defender->OrbBonus(OrbType::Relief, 0.1f, 0.05f, OrbType::kShield);
    if (DamageFormulasIsExtraBoss(ctx.attacker))
        x *= 0.5f;
    // Held at zero so that a bonus above 1 cannot turn damage negative.
    return std::max(0.0f, 1.0f - x);
}

float ThrowingCoinsBonus(DamageContext& ctx)
{
    CActor* attacker = ctx.attacker;
    if (!attacker || !attacker->run || !attacker->run->purse)
        return 0.0f;
    // A reference into the run's purse: the subtraction below really takes the money, so each call
    // costs the attacker anew.
    std::int32_t& purse = *attacker->run->purse;
    const std::int32_t n = attacker->CountOrb(OrbType::ThrowingCoins, OrbType::kAmulet);
    if (purse < 10 || n == 0)
        return 0.0f;
    // One orb spends 10 to 100, two spend 10 to 150, never more than the purse holds. With 30 in
    // the purse and a roll of 80, 30 are spent and 6 damage is gained.
    const std::int32_t spend = std::min(ctx.random->NextIntRange(10, (n + 1) * 50), purse);
    purse = std::min(purse - spend, kMaxMoney);
    return static_cast<float>(Round(static_cast<float>(spend) * 0.2f));
}

// ---- Formulas ----

std::int32_t CalcAttackDamage(DamageContext& ctx)
{
    // Used without a null check; CalcDamage calls this formula only when there is an attacker.
    const CActor* attacker = ctx.attacker;
    const CActor* defender = DamageFormulasAsActor(ctx.defender);
    float def = DefenceValue(ctx);
    if (const std::int32_t n = attacker->CountOrb(OrbType::Penetration, OrbType::kWeapon); n > 0 && !DamageFormulasIsExtraBoss(defender)) {
        // Each Penetration orb gives 5 in 100 to ignore defence, so three give 15. Extra bosses
        // are exempt and no roll is drawn for them.
        if (Roll(ctx) <= 5 * n)
            def = 0.0f;
    }
    // The attack method may weaken or strengthen the defence by its own factor. The roll is drawn
    // whenever there is a method, even if its chance is 0.
    if (ctx.method && Roll(ctx) <= ctx.method->defenceRollChance)
        def *= ctx.method->defenceFactor;
    const float strong = StrongRate(attacker);
    const float str8 = Str8(attacker);
    // Situational bonuses are summed and applied as one factor: Strengthening with a normal
    // critical gives 1 + 0.5 + 1 = 2.5, not 1.5 * 2 = 3. The calls that roll must keep their
    // order, or the same generator state gives another result.
    float s = 1.0f;
    if (Has(attacker, Strengthening))
        s += 0.5f;
    s += LowHpBonus(ctx);
    s += PurseBonus(attacker);
    s += CriticalBonus(ctx);
    s += SurroundBonus(ctx);
    s += DesperateBonus(ctx);
    const float hard = HardRate(defender);
    const float flo = Has(attacker, Float) ? 1.0f + attacker->OrbBonus(OrbType::Flying, 0.2f, 0.1f, OrbType::kAmulet) : 1.0f;
    const float r = RandomFactor(ctx);

    // Defence is subtracted after the killer and Strong factors but before the rest. Attack 20
    // with killer rate 1.5 and Strong makes 33; defence 10 leaves 23, and a sum s of 2 turns that
    // into 46 when the other factors are 1.
    float f = AttackValue(ctx) * RaceKillerRate(ctx);
    f = f * strong;
    // This can go below zero when defence outweighs attack; Finish then turns the outcome into 1
    // or 2.
    f = f - def;
    f = f * SatietyRate(ctx);
    f = f * str8;
    f = f * TerrainRate(ctx);
    f = f * LengthenRate(ctx);
    f = f * s;
    f = f * TypeAffinityRate(ctx);
    f = f * hard;
    f = f * MultiHitRate(ctx);
    f = f * DamageBoosterRate(ctx);
    f = f * ReduceDamageRate(ctx);
    f = f * flo;
    f = f * r;
    f = ctx.power * f;
    return Finish(ctx, f);
}

// Skill damage leaves out criticals, killer orbs and ctx.power. The player's branch adds satiety
// and purse, while other attackers scale with their strength.
std::int32_t CalcSkillDamage(DamageContext& ctx)
{
    const CActor* attacker = ctx.attacker;
    const CActor* defender = DamageFormulasAsActor(ctx.defender);
    const float strong = StrongRate(attacker);
    float s = 1.0f;
    if (Has(attacker, Strengthening))
        s += 0.5f;
    s += LowHpBonus(ctx);
    float f = 0.0f;
    if (IsPlayer(attacker)) {
        s += PurseBonus(attacker);
        s += SurroundBonus(ctx);
        const float hard = HardRate(defender);
        const float r = RandomFactor(ctx);
        f = AttackValue(ctx) * strong;
        f = f - DefenceValue(ctx);
        f = f * SatietyRate(ctx);
        f = f * TerrainRate(ctx);
        // A flat 0.75 takes the place of the strength factor that the other branch uses.
        f = f * 0.75f;
        f = f * s;
        f = TypeAffinityRate(ctx) * f;
        f = f * hard;
        f = f * r;
        // The coins' damage is added after the multipliers, so only DefenceOrbRate below still
        // reduces it. PurseBonus was worked out earlier, from the purse before this spending.
        f = ThrowingCoinsBonus(ctx) + f;
    } else {
        const float str8 = Str8(attacker);
        s += SurroundBonus(ctx);
        const float hard = HardRate(defender);
        const float r = RandomFactor(ctx);
        f = AttackValue(ctx) * strong;
        f = f - DefenceValue(ctx);
        f = f * str8;
        f = f * TerrainRate(ctx);
        f = f * s;
        f = TypeAffinityRate(ctx) * f;
        f = f * hard;
        f = f * r;
    }
    f = f * DefenceOrbRate(ctx);
    return Finish(ctx, f);
}

std::int32_t CalcThrowDamage(DamageContext& ctx)
{
    const CActor* attacker = ctx.attacker;
    const CActor* defender = DamageFormulasAsActor(ctx.defender);
    IActorItemHost* items = DamageFormulasItems(attacker);
    if (!ctx.item || !items)
        return 0;
    // The category decides first. Several kinds of item return a fixed value here and never reach
    // the strike-like formula at the end.
    const std::int32_t category = items->Category(ctx.item);
    float factor = 1.0f, multiplier = 1.0f;
    switch (category) {
    case kItemWeapon:
    case kItemShield:
    case kItemAmulet: {
        static constexpr float kFactor[] = {0.75f, 0.5f, 0.25f};
        // The category itself is the index, so weapon, shield and amulet must keep the values 0, 1
        // and 2.
        factor = kFactor[category];
        const std::int32_t own = attacker->ItemOrbCount(OrbType::ThrowingWeapons, attacker->GetAmulet()) +
                                 attacker->ItemOrbCount(OrbType::ThrowingWeapons, attacker->GetShield()) +
                                 attacker->ItemOrbCount(OrbType::ThrowingWeapons, attacker->GetWeapon());
        // The heavier the loss in factor, the more ThrowingWeapons orbs are needed to double the
        // damage: one for a weapon, two for a shield, three for an amulet, counted over the
        // attacker's three equipped items.
        if (own >= category + 1)
            multiplier = 2.0f;
        break;
    }
    case kItemSukima: factor = 0.1f; break;
    case 3: case 5: case 8: case kItemStair: case 12: return 1; // food, card, orb, stair, newspaper
    case 4: case 6: case 10: case kItemPower: return 0;         // drug, tag, trap, power
    case kDamageFormulasItemOther: {
        const std::int32_t kind = items->Kind(ctx.item);
        // Items of this category other than the two money kinds do 1 damage, as does money thrown
        // at an extra boss.
        if ((kind != kMoney && kind != kDamageFormulasEndowedMoney) || DamageFormulasIsExtraBoss(defender))
            return 1;
        // Money does a tenth of its amount, half of that to a boss, and the endowed kind a tenth
        // again: 500 gives 50, 25 to a boss, or 5 if endowed, before the defender's orbs.
        float p = HasRace(defender, kBossBit) ? 0.05f : 0.1f;
        if (kind == kDamageFormulasEndowedMoney)
            p *= 0.1f;
        float x = static_cast<float>(items->Amount(ctx.item)) * p;
        x = TypeAffinityRate(ctx) * x;
        x = x * DefenceOrbRate(ctx);
        return std::max(1, Round(x));
    }
    default: return 1;
    }
    // The category rules above come first: a cursed drug still does 0, cursed money its money damage.
    if (items->IsCursed(ctx.item))
        return 1;
    const float strong = StrongRate(attacker);
    const float str8 = Str8(attacker);
    float s = 1.0f;
    if (Has(attacker, Strengthening))
        s += 0.5f;
    s += LowHpBonus(ctx);
    s += PurseBonus(attacker);
    s += SurroundBonus(ctx);
    const float hard = HardRate(defender);
    const float r = RandomFactor(ctx);
    float f = AttackValue(ctx) * strong;
    f = f - DefenceValue(ctx);
    f = f * SatietyRate(ctx);
    f = f * str8;
    f = f * TerrainRate(ctx);
    f = f * s;
    f = TypeAffinityRate(ctx) * f;
    // From here the item's own factor and the orb doubling join the usual chain: a thrown shield
    // with two ThrowingWeapons orbs ends at 0.5 * 2 = 1 times the base value.
    f = f * hard;
    f = f * factor;
    f = f * r;
    f = f * multiplier;
    return Finish(ctx, f);
}

std::int32_t CalcFixedDamage(const DamageContext& ctx, float value)
{
    const CActor* defender = DamageFormulasAsActor(ctx.defender);
    // Tested here as well as in CalcDamage, so that a direct call respects invincibility too.
    if (Has(defender, Invincible))
        return 0;
    float x = TypeAffinityRate(ctx) * value;
    x = x * DefenceOrbRate(ctx);
    if (DamageFormulasIsExtraBoss(defender))
        x = x * 0.3f;
    // Does not pass through Finish, so small values may round to 0. Before rounding, an extra boss
    // takes 30 of 100.
    return Round(x);
}

std::int32_t CalcDeathDamage(const DamageContext& ctx)
{
    const CActor* defender = DamageFormulasAsActor(ctx.defender);
    if (!defender)
        return 0;
    const std::int32_t h = defender->status.hp;
    // Outside the party the damage equals the current HP and is therefore lethal, except for an
    // extra boss, which takes none.
    if (!defender->IsPartyMember())
        return DamageFormulasIsExtraBoss(defender) ? 0 : h;
    float v = static_cast<float>(h);
    // The two orbs cut one after the other: from 40 HP, an Explosion bonus of 0.2 leaves 32 and a
    // SelfDestruction bonus of 0.5 then leaves 16.
    if (defender->CountOrb(OrbType::Explosion, OrbType::kShield) > 0)
        v = v * std::max(0.0f, 1.0f - defender->OrbBonus(OrbType::Explosion, 0.2f, 0.1f, OrbType::kShield));
    if (defender->CountOrb(OrbType::SelfDestruction, OrbType::kAmulet) > 0)
        v = v - defender->OrbBonus(OrbType::SelfDestruction, 0.5f, 0.25f, OrbType::kAmulet) * v;
    // The cap at one below the current HP keeps a party member alive: 40 HP without orbs gives 39,
    // and 1 HP gives 0.
    return Round(std::min(v, static_cast<float>(h - 1)));
}

std::int32_t CalcDamage(DamageContext& ctx, std::int32_t damageKind)
{
    const CActor* defender = DamageFormulasAsActor(ctx.defender);
    // Invincibility is settled before any formula runs, so no roll is drawn and no money is spent
    // on such a defender.
    if (!ctx.defender || Has(defender, Invincible))
        return 0;
    // Kinds 0, 1 and 3 need an attacker and give 0 without one; fixed and death damage also work
    // when nobody is attacking. Unlisted kinds do no damage.
    switch (damageKind) {
    case 0: return ctx.attacker ? CalcAttackDamage(ctx) : 0;
    case 1: return ctx.attacker ? CalcSkillDamage(ctx) : 0;
    case 2: return CalcFixedDamage(ctx, ctx.method ? static_cast<float>(ctx.method->fixedDamage) : 0.0f);
    case 3: return ctx.attacker ? CalcThrowDamage(ctx) : 0;
    case 4: return CalcDeathDamage(ctx);
    default: return 0;
    }
}

} // namespace Damage
