#pragma once
// The hit roll and the damage formulas. All arithmetic runs in 32-bit floats, each step
// stored as a float; logarithms run in double and are stored as floats. Amounts round half
// away from zero. The draws from the game's generator come in a fixed order that is part of
// the behaviour.

#include "game/attacks/DamageContext.h"

#include <cstdint>

namespace Damage {

/// trunc(x + 0.5) for positive x, else trunc(x - 0.5).
std::int32_t Round(float x);

/// Whether the hit of that kind lands; draws one roll unless the floor disables misses or
/// the rate is 0 or less. No defender misses.
bool HitCheck(std::int32_t hitKind, const DamageContext& ctx);
/// The damage of a kind 0-4; 0 without defender, for an Invincible defender or a kind above 4.
std::int32_t CalcDamage(DamageContext& ctx, std::int32_t damageKind);

std::int32_t CalcAttackDamage(DamageContext& ctx);
std::int32_t CalcSkillDamage(DamageContext& ctx);
std::int32_t CalcThrowDamage(DamageContext& ctx);
std::int32_t CalcDeathDamage(const DamageContext& ctx);
/// A fixed value through the affinities and Relief; 0 for an Invincible defender.
std::int32_t CalcFixedDamage(const DamageContext& ctx, float value);

// Factors.
float AttackValue(const DamageContext& ctx);
float DefenceValue(const DamageContext& ctx);
float RaceKillerRate(const DamageContext& ctx);
float SatietyRate(const DamageContext& ctx);
float TerrainRate(const DamageContext& ctx);
float LengthenRate(const DamageContext& ctx);
float LowHpBonus(const DamageContext& ctx);
/// Rolls the critical (sets ctx.critical); the bonus it adds.
float CriticalBonus(DamageContext& ctx);
float SurroundBonus(const DamageContext& ctx);
float DesperateBonus(const DamageContext& ctx);
float TypeAffinityRate(const DamageContext& ctx);
float MultiHitRate(const DamageContext& ctx);
float DamageBoosterRate(const DamageContext& ctx);
float ReduceDamageRate(const DamageContext& ctx);
/// Spends some of the purse; the bonus it buys.
float ThrowingCoinsBonus(DamageContext& ctx);
float DefenceOrbRate(const DamageContext& ctx);
std::int32_t FlyingEvasion(const DamageContext& ctx);

// Curves.
float StatCurve(std::int32_t a);
float WeaponAttackPart(std::int32_t level, std::int32_t strengthSum, std::int32_t correction);
/// 0 for a zero (or negative) strength sum with a negative correction.
float ShieldDefencePart(std::int32_t strengthSum, std::int32_t correction);
/// The part rounded, except that a positive odd correction keeps the fraction.
float ShieldDefenceValue(std::int32_t strengthSum, std::int32_t correction);

} // namespace Damage
