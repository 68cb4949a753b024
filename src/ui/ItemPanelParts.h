#pragma once
// The pictures of the item panels on the UI sheet (the sheet tool draws them from here).

#include "items/ItemTypes.h"
#include "ui/MenuDrawing.h"

#include <array>
#include <iterator>
#include <cstdint>

namespace ItemParts {

inline constexpr KaRectF kFrozenIcon{956, 760, 1008, 812};
inline constexpr KaRectF kPartnerAmuletIcon{416, 256, 467, 307};
inline constexpr KaRectF kOtherIcon{209, 327, 260, 378};
inline constexpr KaRectF kIconPlace{25, 2, 76, 53};
inline constexpr KaRectF kEquippedMark{64, 0, 88, 24}, kEquippedPlace{2, 2, 26, 26};
inline constexpr KaRectF kCursedMark{112, 0, 136, 24}, kBlessedMark{88, 0, 112, 24}, kMarkPlace{2, 25, 26, 49};
inline constexpr KaRectF kNameBar{137, 54, 145, 72}, kNameBarPlace{144, 32, 407, 50};
inline constexpr KaRectF kGrownMark{78, 24, 114, 40}, kGrownPlace{33, 34, 69, 50};
inline constexpr KaRectF kPlusMark{64, 24, 78, 40};
inline constexpr KaRectF kCountPlate{911, 320, 927, 336}, kCountPlace{446, 11, 462, 27};

// Orb icons by the first flag of the ability that is set: BASIC, ABILITY, UNIQUE, SPELLCARD.
struct OrbIcon {
    std::uint16_t flag;
    KaRectF source;
};
inline constexpr OrbIcon kOrbIcons[] = {{kOrbBasic, {752, 710, 804, 762}},
                                 {kOrbAbility, {804, 710, 856, 762}},
                                 {kOrbUnique, {752, 762, 804, 814}},
                                 {kOrbSpellcard, {804, 762, 856, 814}}};
inline constexpr KaRectF kPlainOrbIcon{157, 327, 208, 378};

// The icon of each category from Weapon to Other where no rule of its own applies.
inline constexpr KaRectF kCategoryIcons[] = {
    {53, 257, 104, 308},  // Weapon
    {105, 257, 156, 308}, // Shield
    {157, 257, 208, 308}, // Amulet (lower kinds)
    {209, 257, 260, 308}, // Food
    {261, 257, 312, 308}, // Drug
    {1, 327, 52, 378},    // Card (other kinds)
    {53, 327, 104, 378},  // Tag
    {105, 327, 156, 378}, // Sukima
};
// The item lists' category tabs: tab 0 all items, tab 1 + category for each category.
inline constexpr KaRectF kAllItemsIcon{1, 257, 52, 308};
constexpr KaRectF CategoryTabIcon(std::int32_t tab)
{
    if (tab == 0)
        return kAllItemsIcon;
    const std::int32_t category = tab - 1;
    if (category <= Sukima)
        return kCategoryIcons[category];
    return category == Orb ? kPlainOrbIcon : kOtherIcon;
}
/// The label under a category tab: tabs 0-5 in the first row, 6-10 in the second.
constexpr KaRectF CategoryTabLabel(std::int32_t tab)
{
    const float left = 52.0f * static_cast<float>(tab < 6 ? tab : tab - 6);
    const float top = tab < 6 ? 308.0f : 378.0f;
    return {left, top, left + 52, top + 18};
}
/// The name a category tab's strip shows.
constexpr const char* CategoryTabName(std::int32_t tab)
{
    constexpr const char* kNames[] = {"ALL", "WPN", "SHD", "AMU", "FOOD", "DRUG", "CARD", "TAG", "SUKI", "ORB", "ETC"};
    return tab >= 0 && tab < static_cast<std::int32_t>(std::size(kNames)) ? kNames[tab] : "";
}
inline constexpr KaRectF kSpellCardIcon{848, 884, 899, 935};
inline constexpr KaRectF kOtherIconA{313, 327, 364, 378}; // Other kinds 1 and 6
inline constexpr KaRectF kOtherIconB{365, 257, 416, 308}; // Other kinds 2 and 3
inline constexpr KaRectF kPlusPlaceWide{34, 34, 48, 50}, kPlusPlace{40, 34, 54, 50};
// The detail panel's stat strip.
inline constexpr KaRectF kWeaponLabel{256, 182, 318, 204}, kShieldLabel{318, 182, 380, 204};
inline constexpr KaRectF kLimitLabel{380, 182, 462, 204};
inline constexpr KaRectF kAmuletLabel{256, 226, 338, 248};
inline constexpr std::array<KaRectF, 4> kAmuletStatLabels = {
    KaRectF{256, 204, 298, 226}, KaRectF{298, 204, 340, 226}, KaRectF{340, 204, 382, 226}, KaRectF{382, 204, 444, 226}};
/// The five orb flag labels from (256, 160) to (486, 182): 42, 42, 62, 42 and 42 wide.
inline constexpr std::array<KaRectF, 5> kOrbLabels = {KaRectF{256, 160, 298, 182}, KaRectF{298, 160, 340, 182},
                                                      KaRectF{340, 160, 402, 182}, KaRectF{402, 160, 444, 182},
                                                      KaRectF{444, 160, 486, 182}};
inline constexpr KaRectF kYesMark{0, 32, 22, 54}, kNoMark{22, 32, 44, 54};

} // namespace ItemParts
