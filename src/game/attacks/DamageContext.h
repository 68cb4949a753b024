#pragma once
// The record of one hit computation: who hits whom, with which attack method or item, and
// the multipliers of the weapon-strike formula. Filled by attack methods, thrown and used
// items, cards and traps, on the caller's stack.

#include <cstdint>

class CActor;
class CAttackMethod;
class CDungeonMap;
class IGameObj;
class IItemImpl;

namespace Kavra::Random {
class IKavraRandomGenerator;
}

struct DamageContext {
    CDungeonMap* map = nullptr;
    CActor* attacker = nullptr;
    IGameObj* defender = nullptr; // may be null
    CAttackMethod* method = nullptr;
    IItemImpl* item = nullptr;
    float power = 1.0f;           // multiplier of the weapon-strike formula
    std::int32_t criticalChance = 10;
    bool critical = false;        // out: the critical roll of the weapon-strike formula
    /// The game's generator; taken from the attacker's (else the defender's) run.
    Kavra::Random::IKavraRandomGenerator* random = nullptr;

    /// map, the three participants, no item, power 1, critical chance 10, no critical.
    void InitForSkill(CActor* attacker, IGameObj* defender, CAttackMethod* method);
    /// The same with the item and no method.
    void InitForItem(CActor* user, IGameObj* target, IItemImpl* item);
};
