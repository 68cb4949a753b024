#pragma once
// The abilities (eOrbType values) the combat rules read, by their item-table numbers.

#include <cstdint>

namespace OrbType {
enum : std::int32_t {
    Specter = 6, AntiBoss = 23, AntiExtraBoss = 24, Antibody = 35, Stronger = 40, Dummy = 42, Explosion = 49, Convert = 53,
    Avoid = 54, Counter = 55, Lengthen = 56, BroadRange = 57, Healing = 58, Fatal = 59, Hit = 60, Weather = 61,
    Destruction = 63, Endowment = 64, GuardVampire = 65, Sadist = 67, Masochist = 68, Whiff = 73, Penetration = 76, Uncovering = 77,
    Relief = 79, BlowOut = 80, Liberation = 83, AttackBooster = 84, DefenseBooster = 85, MultipleAttack = 87,
    Lost = 89, TakeInFire = 90, ThrowingCoins = 91, Light = 92, ThrowingWeapons = 93, DamageBoosterLow = 102,
    DamageBoosterMid = 103, DamageBoosterHigh = 104, ReduceDamageLow = 105, ReduceDamageMid = 106,
    ReduceDamageHigh = 107, DoubleAttack = 116, CounterAttack = 120, Critical = 122, Desperate = 124,
    SelfDestruction = 126, Phoenix = 131, Healthy = 132, OverDrive = 160, UnavoidableAttack = 164, TripleAttack = 167,
    DedicatedDrinker = 169, Flying = 170, SpecterBuster = 171, Snatcher = 175,
};

/// Equipment slots of CActor::CountOrb and CActor::OrbBonus.
enum Slot : std::int32_t { kAll = -1, kWeapon = 0, kShield = 1, kAmulet = 2 };

/// The ability of each race bit on a weapon, an amulet (Killer), a shield (Anti) and an
/// amulet (Guard); -1 for none.
std::int32_t RaceOrbIndex(std::int32_t raceBit);
std::int32_t KillerOrbIndex(std::int32_t raceBit);
std::int32_t AntiOrbIndex(std::int32_t raceBit);
std::int32_t GuardOrbIndex(std::int32_t raceBit);
/// The base bonus of a race or Anti ability (0-33): 0.2 for Float and Specter, else 0.3.
float RaceOrbBase(std::int32_t ability);
} // namespace OrbType
