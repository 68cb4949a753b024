#pragma once
// The numbers every item shares: categories, status bits, holders and the ability flag bits.

#include <cstdint>

enum eItemCategory : std::int32_t {
    Weapon = 0, Shield = 1, Amulet = 2, Food = 3, Drug = 4, Card = 5, Tag = 6, Sukima = 7, Orb = 8,
    Other = 9, Trap = 10, Power = 11, Newspaper = 12, Stair = 13, MaxItem = 14,
};

enum eItemStatus : std::uint16_t {
    kItemUnidentified = 0x01, kItemCursed = 0x02, kItemBlessed = 0x04, kItemFrozen = 0x08,
    kItemEquipped = 0x20, kItemUnpaid = 0x40, kItemForgotten = 0x80,
};

enum class eItemHolder : std::uint8_t { None = 0, Floor = 1, Inventory = 2, Sukima = 3, Storage = 4, StorageSukima = 5, Aside = 6 };

enum eOrbFlags : std::uint16_t {
    kOrbWeapon = 0x1, kOrbShield = 0x2, kOrbAmulet = 0x4, kOrbCombine = 0x8, kOrbOverlap = 0x10, kOrbBasic = 0x20,
    kOrbAbility = 0x40, kOrbUnique = 0x80, kOrbSpellcard = 0x100, kOrbSuwako = 0x200, kOrbKanako = 0x400,
    kOrbRiduzi = 0x800, kOrbReimu = 0x1000,
};

enum eItemUseFlags : std::uint16_t { kUseDirect = 0x1, kUseChoose = 0x2 };

/// Ability ids run 0..202 (the eOrbType values).
inline constexpr std::int32_t kAbilityCount = 203;
/// No item carries more abilities than this.
inline constexpr std::int32_t kMaxAbilityCapacity = 20;

/// Other kinds the item rules name.
enum eOtherKind : std::int16_t { kOtherJunk = 0, kOtherMoney = 1, kOtherEndowedMoney = 6, kOtherGoldOrb = 15 };

/// The number of kinds of a category; 0 outside 0..13.
std::int32_t GetKindCount(std::int32_t category);
