#pragma once
// How an old-format item record's kind value V is applied to weapons, shields, money, tags and
// power items. The old record reader looks the rule up by category.

#include <cstdint>

class IItemImpl;

/// Weapons and shields: rank up (low byte, when positive) times, gain levels (second byte,
/// signed), then set the correction (third byte, signed).
void ApplyLegacyRankedValue(IItemImpl* item, std::int32_t value);
/// Money of both kinds: the amount becomes V and the label is refreshed.
void ApplyLegacyMoneyValue(IItemImpl* item, std::int32_t value);
/// Tags: V uses are added (kept within 0..10).
void ApplyLegacyTagValue(IItemImpl* item, std::int32_t value);
/// Power items: the amount becomes V.
void ApplyLegacyPowerValue(IItemImpl* item, std::int32_t value);
/// The rule of a category these families own (Weapon, Shield, Other, Power); null otherwise.
using LegacyValueRule = void (*)(IItemImpl* item, std::int32_t value);
LegacyValueRule LegacyValueRuleOfFamilies(std::int32_t category);
