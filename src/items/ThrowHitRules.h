#pragma once
// The hit and damage rules a thrown item is judged by. They belong to the combat formulas; the
// item core only fills the item's damage context (rate 1.0, critical chance 10, no result flags)
// and asks. Until the combat formulas install their rules, a thrown item misses and deals 0.

#include <cstdint>

class CActor;
class IGameObj;
class IItemImpl;

struct ThrowHitContext {
    CActor* thrower = nullptr;
    IGameObj* target = nullptr;
    IItemImpl* item = nullptr;
    float rate = 1.0f;
    std::int32_t criticalChance = 10;
    std::uint16_t resultFlags = 0;
};

struct ThrowHitRules {
    bool (*hitCheck)(std::int32_t hitKind, const ThrowHitContext& context) = nullptr;
    std::int32_t (*damage)(const ThrowHitContext& context, std::int32_t damageKind) = nullptr;
};

/// Installs the combat formulas' rules (empty rules: every throw misses for 0).
void InstallThrowHitRules(const ThrowHitRules& rules);
/// The installed hit check; false without one.
bool CheckThrownItemHits(std::int32_t hitKind, const ThrowHitContext& context);
/// The installed damage formula; 0 without one.
std::int32_t ThrownItemDamage(const ThrowHitContext& context, std::int32_t damageKind);
