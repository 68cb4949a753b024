/*
 * Draws items for the menus: a list row, its storage and partner variants, a container's contents,
 * the category tabs and the detail panel. Row pictures have places relative to the row's corner,
 * which Put shifts to the screen, while the windows and the stat strip use fixed screen
 * coordinates. What the player may learn from a row hangs on IsKnown, which gates the curse and
 * blessing marks, the level and the name's colour. The drawer's current colour is shared state:
 * the pictures take whatever was set last, so the public panel functions set it before drawing.
 */
#include "ui/ItemPanels.h"

#include "dungeon/DrawIconTextLine.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CBmpFont.h"
#include "items/CDungeonItemManager.h"
#include "items/kinds/CRankedItemImpl.h"
#include "items/kinds/CSukimaImpl.h"
#include "items/IItemImpl.h"
#include "items/ItemDescTable.h"
#include "items/ItemTypes.h"
#include "ui/ItemPanelParts.h"
#include "ui/MenuDrawing.h"

#include <algorithm>

using namespace ItemParts;

namespace {

constexpr float kItemPanelsWhite[4] = {1, 1, 1, 1};
constexpr float kFrozenName[3] = {0.24705884f, 0.6431373f, 0.9686275f};
constexpr float kUnknownName[3] = {1, 0.93725497f, 0.5803922f};
constexpr float kCursedName[3] = {0.9607844f, 0.5568628f, 0.5529412f};
constexpr float kGivenName[3] = {0.6392157f, 0.9607844f, 0.5254902f};
// Unlike the name colours, this one is not multiplied by the caller's colour; only the caller's
// alpha is used with it.
constexpr float kValueColour[3] = {0.9490197f, 0.8666667f, 0.9411765f};

// Moves the rectangle without resizing it: kIconPlace {25, 2, 76, 53} at (812, 141) becomes {837,
// 143, 888, 194}.
KaRectF At(const KaRectF& r, float x, float y) { return {r.left + x, r.top + y, r.right + x, r.bottom + y}; }

// Uses ui.drawer unchecked, so a caller must have ruled out a null drawer.
void Put(const UiServices& ui, UiTexture* sheet, const KaRectF& source, const KaRectF& place, float x, float y)
{
    const KaRectF destination = At(place, x, y);
    ui.drawer->Draw(sheet, &destination, &source);
}

// Without a registry no kind counts as hidden, and the item's own status bits alone decide whether
// it is known.
bool IsHiddenKind(const IItemImpl& item)
{
    const CDungeonItemManager* registry = ItemRegistry();
    return registry && registry->IsKindHidden(item.GetCategory(), item.GetKind());
}

// Neither Unidentified nor Forgotten, and a kind that is not hidden.
bool IsKnown(const IItemImpl& item)
{
    return !item.HasStatus(kItemUnidentified | kItemForgotten) && !IsHiddenKind(item);
}

// The icon of the item, or false for none (an orb of an unknown ability).
bool CategoryIcon(const IItemImpl& item, KaRectF& icon)
{
    const std::int32_t kind = item.GetKind();
    // Tested before the category, so frozen items all look alike, and even an orb with no ability
    // description gets an icon.
    if (item.HasStatus(kItemFrozen)) {
        icon = kFrozenIcon;
        return true;
    }
    switch (item.GetCategory()) {
    case Amulet:
        // Kinds from 28 up are the partners' amulets; DrawPartnerItemPanel and the stat strip in
        // DrawItemDetails use the same limit and must change with it.
        icon = kind >= 28 ? kPartnerAmuletIcon : kCategoryIcons[Amulet];
        return true;
    case Card:
        icon = kind >= 24 && kind <= 35 ? kSpellCardIcon : kCategoryIcons[Card];
        return true;
    case Orb: {
        const AbilityDesc* desc = GetAbilityDesc(kind);
        if (!desc)
            return false;
        // Stays when the ability has none of the four flags.
        icon = kPlainOrbIcon;
        // The table's order settles an ability with several flags: with both kOrbAbility and
        // kOrbUnique set, the ability icon wins.
        for (const OrbIcon& o : kOrbIcons)
            if (desc->flags & o.flag) {
                icon = o.source;
                break;
            }
        return true;
    }
    case Other:
        icon = kind == 1 || kind == 6   ? kOtherIconA
               : kind == 2 || kind == 3 ? kOtherIconB
                                        : kOtherIcon;
        return true;
    default:
        if (item.GetCategory() >= Trap) {
            icon = kOtherIcon;
            return true;
        }
        // Keeps the index inside kCategoryIcons, which ends at Sukima.
        if (item.GetCategory() < 0 || item.GetCategory() > Sukima)
            return false;
        icon = kCategoryIcons[item.GetCategory()];
        return true;
    }
}

// The first matching state wins. Unknown comes before cursed, so the colour does not give away the
// curse of an unidentified item, and a given name shows its colour only on a known, uncursed one.
void NameColour(const IItemImpl& item, const float* colour, float* out)
{
    const float* rgb = kItemPanelsWhite;
    if (item.HasStatus(kItemFrozen))
        rgb = kFrozenName;
    else if (!IsKnown(item))
        rgb = kUnknownName;
    else if (item.HasStatus(kItemCursed))
        rgb = kCursedName;
    else if (item.GetGivenName())
        rgb = kGivenName;
    // The state's colour is tinted by the caller's, so a dimmed row dims its name too: 0.96 under
    // a tint of 0.5 gives 0.48. Alpha is the caller's alone.
    for (int i = 0; i < 3; ++i)
        out[i] = rgb[i] * colour[i];
    out[3] = colour[3];
}

// The alias is looked up by category and kind, so it is shared by containers of that kind and goes
// before the name given to this one.
const char* ContainerName(const IItemImpl& container)
{
    const CDungeonItemManager* registry = ItemRegistry();
    if (const char* alias =
            registry ? registry->Identification().GetAlias(container.GetCategory(), container.GetKind()) : nullptr)
        return alias;
    if (const char* given = container.GetGivenName())
        return given;
    return container.GetName();
}

void DrawLevelMarks(const UiServices& ui, UiTexture* sheet, const IItemImpl& item, float x, float y)
{
    const auto* ranked = dynamic_cast<const CRankedItemImpl*>(&item);
    if (!ranked)
        return;
    // Full growth replaces the level altogether; the two share the same spot on the row.
    if (ranked->GetGrowth() >= 99) {
        Put(ui, sheet, kGrownMark, kGrownPlace, x, y);
        return;
    }
    const std::int32_t level = ranked->GetLevel();
    // Two digits need more room, so the plus moves 6 pixels left and the units digit 8 right. For
    // level 12 the units stand at x + 62 and the tens at x + 50, just past the plus, which ends at
    // x + 48.
    if (level >= 10) {
        Put(ui, sheet, kPlusMark, kPlusPlaceWide, x, y);
        DrawNumber(level, MenuSheet::SmallDigits, *ui.drawer, sheet, x + 62, y + 34, 12);
    } else if (level > 0) {
        Put(ui, sheet, kPlusMark, kPlusPlace, x, y);
        DrawNumber(level, MenuSheet::SmallDigits, *ui.drawer, sheet, x + 54, y + 34, 12);
    }
}

} // namespace

// Pictures come first and text last. A null item or a negative kind is an empty place and draws
// nothing, so callers may pass list slots unchecked.
void DrawItemPanel(const UiServices& ui, const IItemImpl* item, const CActor* owner, float x, float y,
                   const float* colour)
{
    if (!item || item->GetKind() < 0 || !ui.drawer)
        return;
    UiDrawer& drawer = *ui.drawer;
    UiTexture* sheet = ui.Sheet();
    drawer.SetColor(colour);
    // Left unset when CategoryIcon returns false, so it may be read only after a true result.
    KaRectF icon;
    if (CategoryIcon(*item, icon))
        Put(ui, sheet, icon, kIconPlace, x, y);
    // The status alone is not enough: the item must also lie in the inventory of the very owner
    // this list is shown for.
    if (item->HasStatus(kItemEquipped) && item->GetHolderKind() == eItemHolder::Inventory && owner &&
        item->GetOwner() == owner)
        Put(ui, sheet, kEquippedMark, kEquippedPlace, x, y);
    const bool known = IsKnown(*item);
    if (known && item->HasStatus(kItemCursed))
        Put(ui, sheet, kCursedMark, kMarkPlace, x, y);
    // Uses the same place as the cursed mark, so with both statuses set this one would cover it.
    if (known && item->HasStatus(kItemBlessed))
        Put(ui, sheet, kBlessedMark, kMarkPlace, x, y);
    Put(ui, sheet, kNameBar, kNameBarPlace, x, y);
    // The price goes on the name bar's line, right of the bar, which ends at x + 407. A negative
    // price shows as 0.
    if (item->IsUnpaid()) {
        if (UiFont* font = ui.Font(2))
            DrawPlainText(*font, "￥", x + 410, y + 32, kItemPanelsWhite, 0);
        DrawNumber(std::max(0, item->GetBuyPrice()), MenuSheet::SmallDigits, drawer, sheet, x + 508, y + 32, 12);
    }
    // The level of an unknown weapon or shield is kept back, as its curse is.
    if (known && (item->GetCategory() == Weapon || item->GetCategory() == Shield))
        DrawLevelMarks(ui, sheet, *item, x, y);

    float name[4];
    NameColour(*item, colour, name);
    if (UiFont* font = ui.Font(1); font && item->GetDisplayName())
        DrawPlainText(*font, item->GetDisplayName(), x + 85, y + 3, name, 2);
    // The holder kind is what makes the cast below valid: only a holder of kind Sukima is treated
    // as an item.
    if (item->GetHolderKind() == eItemHolder::Sukima && item->GetHolder())
        if (UiFont* font = ui.Font(2))
            DrawPlainText(*font, ContainerName(*static_cast<const IItemImpl*>(item->GetHolder())), x + 150, y + 31,
                          name, 2);
    // Leaves the drawer with the caller's colour, whatever the number and text calls set
    // meanwhile.
    drawer.SetColor(colour);
}

void DrawStorageItemPanel(const UiServices& ui, const IItemImpl* item, const CActor* owner, std::int32_t count,
                          float x, float y, const float* colour)
{
    DrawItemPanel(ui, item, owner, x, y, colour);
    // DrawItemPanel reports nothing back, so its test is repeated here; otherwise an empty place
    // would get a count plate.
    if (!item || item->GetKind() < 0 || !ui.drawer)
        return;
    UiTexture* sheet = ui.Sheet();
    Put(ui, sheet, kCountPlate, kCountPlace, x, y);
    DrawNumber(std::max(0, count), MenuSheet::PanelDigits, *ui.drawer, sheet, x + 504, y + 8, 15);
}

// Shows only partner amulets and orbs with one of the four flags; other items leave the place
// blank. Whether the item is equipped comes from the caller rather than from its status.
void DrawPartnerItemPanel(const UiServices& ui, const IItemImpl* item, float x, float y, const float* colour,
                          bool equipped)
{
    if (!item || item->GetKind() < 0 || !ui.drawer)
        return;
    KaRectF icon;
    if (item->GetCategory() == Amulet && item->GetKind() >= 28) {
        icon = kPartnerAmuletIcon;
    } else if (item->GetCategory() == Orb) {
        const AbilityDesc* desc = GetAbilityDesc(item->GetKind());
        const OrbIcon* match = nullptr;
        for (const OrbIcon& o : kOrbIcons)
            if (desc && (desc->flags & o.flag)) {
                match = &o;
                break;
            }
        // Stricter than CategoryIcon, which falls back to the plain orb icon for an ability
        // without these flags.
        if (!match)
            return;
        icon = match->source;
    } else {
        return;
    }
    UiTexture* sheet = ui.Sheet();
    // Set only after the early returns, so a rejected item leaves the drawer's colour untouched.
    ui.drawer->SetColor(colour);
    Put(ui, sheet, icon, kIconPlace, x, y);
    if (equipped)
        Put(ui, sheet, kEquippedMark, kEquippedPlace, x, y);
    Put(ui, sheet, kNameBar, kNameBarPlace, x, y);
    if (UiFont* font = ui.Font(1); font && item->GetDisplayName())
        DrawPlainText(*font, item->GetDisplayName(), x + 85, y + 3, colour, 2);
}

void DrawContentsPanel(const UiServices& ui, const IItemImpl* container, const CActor* leader, const float* tint)
{
    if (!ui.drawer)
        return;
    UiDrawer& drawer = *ui.drawer;
    UiTexture* sheet = ui.Sheet();
    // The panel's frame: a window beside the list, tall enough for ten places.
    constexpr float kLeft = 800, kTop = 128, kWidth = 461, kHeight = 564, kRowStep = 54;
    drawer.SetColor(tint);
    DrawFrame(MenuSheet::WindowBack, drawer, sheet, kLeft, kTop, kWidth, kHeight);
    DrawFrame(MenuSheet::WindowFrame, drawer, sheet, kLeft, kTop, kWidth, kHeight);
    // The cast gives null for a null container as well as for another type of item; either way the
    // empty window stays on screen.
    const auto* sukima = dynamic_cast<const CSukimaImpl*>(container);
    if (!sukima || !leader)
        return;
    const std::vector<IItemImpl*>* contents = container->Contents();
    // Runs over the places, not the contents, so free places still show an empty row. Ten rows
    // fit: the last starts at 141 + 9 * 54 = 627 and its frame ends at 677, above the window's
    // bottom at 692.
    for (std::int32_t i = 0; i < sukima->GetPlaces(); ++i) {
        const float top = 141 + kRowStep * static_cast<float>(i);
        drawer.SetColor(tint);
        DrawFrame(MenuSheet::Row, drawer, sheet, 808, top - 2, 445, kRowStep - 2);
        // The list may be null or shorter than the number of places.
        if (contents && i < static_cast<std::int32_t>(contents->size()))
            DrawItemPanel(ui, (*contents)[static_cast<std::size_t>(i)], leader, 812, top, tint);
    }
}

namespace {

// Only x varies; DrawLabel puts every label on the strip's one line, from 663 to 685.
struct StripLabel {
    KaRectF source;
    float x;
};

void DrawLabel(const UiServices& ui, UiTexture* sheet, const StripLabel& label)
{
    // The width comes from the source, so labels of 42, 62 or 82 pixels are not stretched; the
    // fixed height of 22 is that of the label pictures.
    const float w = label.source.right - label.source.left;
    DrawSprite(*ui.drawer, sheet, {label.x, 663, label.x + w, 685}, label.source);
}

void DrawValue(const UiServices& ui, std::int32_t value, float x, const float* colour)
{
    UiFont* font = ui.Font(1);
    if (!font)
        return;
    const float position[2] = {x, 659};
    const float c[4] = {kValueColour[0], kValueColour[1], kValueColour[2], colour[3]};
    font->DrawNumber(value, position, c, 2);
}

// Each value stands 12 pixels after its label: the first label is 62 wide and ends at 882, with
// its value at 894; the limit label ends at 1029, with its value at 1041.
void DrawRankedStrip(const UiServices& ui, UiTexture* sheet, const IItemImpl& item, const float* colour,
                     const KaRectF& firstLabel, std::int16_t growthAbility)
{
    DrawLabel(ui, sheet, {firstLabel, 820});
    DrawLabel(ui, sheet, {kLimitLabel, 947});
    const auto* ranked = dynamic_cast<const CRankedItemImpl*>(&item);
    const std::int32_t growth = ranked ? ranked->GetGrowth() : 0;
    // Each counted ability adds one to the growth, and the sum stops at 99: growth 97 with three
    // of them shows 99, not 100. An item that is not ranked starts from 0.
    DrawValue(ui, std::min(99, growth + item.CountAbility(growthAbility)), 894, colour);
    DrawValue(ui, ranked ? ranked->GetCorrectionLimit() : 0, 1041, colour);
}

void DrawAmuletStrip(const UiServices& ui, UiTexture* sheet, const IItemImpl& item, const float* colour)
{
    DrawLabel(ui, sheet, {kAmuletLabel, 820});
    const float xs[4] = {916, 998, 1078, 1158};
    for (std::size_t i = 0; i < 4; ++i)
        DrawLabel(ui, sheet, {kAmuletStatLabels[i], xs[i]});
    // Kinds above 57 are not looked up; they keep the labels but show no values.
    const AmuletDesc* desc = item.GetKind() <= 57 ? GetAmuletDesc(item.GetKind()) : nullptr;
    if (!desc)
        return;
    // Each value stands 9 pixels after its label. The last label is 62 wide instead of 42, hence
    // the wider step to 1229.
    const float valueX[4] = {967, 1049, 1129, 1229};
    // Read as a signed byte, so a stored 0xFF shows as -1.
    for (int i = 0; i < 4; ++i)
        DrawValue(ui, static_cast<std::int8_t>(desc->slotGroups[i]), valueX[i], colour);
}

void DrawOrbStrip(const UiServices& ui, UiTexture* sheet, const IItemImpl& item)
{
    // A mark starts 2 pixels after its label, and the next label 19 after the 22-pixel mark: 820 +
    // 42 + 2 = 864, then 864 + 22 + 19 = 905. The third label is 62 wide, so the step after it is
    // longer.
    const float labelX[5] = {820, 905, 990, 1095, 1180};
    const float markX[5] = {864, 949, 1054, 1139, 1224};
    const AbilityDesc* desc = GetAbilityDesc(item.GetKind());
    for (int i = 0; i < 5; ++i) {
        DrawLabel(ui, sheet, {kOrbLabels[static_cast<std::size_t>(i)], labelX[i]});
        // Label i stands for flag bit i, so the order of kOrbLabels must follow the bits: the
        // third label tests 4. Without a description all five show the no mark.
        const bool yes = desc && (desc->flags & (1u << i));
        const KaRectF mark = yes ? kYesMark : kNoMark;
        DrawSprite(*ui.drawer, sheet, {markX[i], 664, markX[i] + 22, 686}, mark);
    }
}

} // namespace

// The label's strip starts at 216, over the icon's lowest 17 pixels, so it has to be drawn second.
// The scale applies to the icon alone.
void DrawCategoryTab(UiDrawer& drawer, UiTexture* sheet, std::int32_t tab, float x, float iconScale)
{
    // The icon is a picture; its name is the strip's, noted for the screen checks.
    DrawScaledSprite({x, 182, x + 51, 233}, drawer, sheet, ItemParts::CategoryTabIcon(tab), iconScale);
    DrawPlaced({ItemParts::CategoryTabLabel(tab), {x, 216, x + 52, 234}}, drawer, sheet, 0, ItemParts::CategoryTabName(tab));
}

void DrawTabSwitchKeys(UiDrawer& drawer, UiTexture* sheet, UiFont* font, const float* labelColour)
{
    constexpr const char* kLabel = "アイテムきりかえ";
    constexpr float kPreviousLeft = 286, kKeyWidth = 60, kGap = 4;
    DrawPlaced({MenuSheet::PreviousPageKey, {kPreviousLeft, 134, kPreviousLeft + kKeyWidth, 166}}, drawer, sheet, 0, "[Q]");
    // The least left edge of the second key, which moves right only for a long label. The text
    // starts at 286 + 60 + 4 = 350: a width of 130 gives 350 + 130 - 2 + 4 = 482, while 100 gives
    // 452 and the key stays at 467. The 2 taken off is the spacing passed to the font and must
    // change with it.
    float nextLeft = 467;
    if (font) {
        const float labelX = kPreviousLeft + kKeyWidth + kGap;
        DrawPlainText(*font, kLabel, labelX, 138, labelColour, 2);
        // The font counts the spacing after the last character too.
        nextLeft = std::max(nextLeft, labelX + static_cast<float>(font->GetTextWidth(kLabel, 2)) - 2 + kGap);
    }
    DrawPlaced({MenuSheet::NextPageKey, {nextLeft, 134, nextLeft + kKeyWidth, 166}}, drawer, sheet, 0, "[W]");
}

// The window is drawn even with no item, so the panel stays in place while the cursor is on an
// empty slot.
void DrawItemDetails(const UiServices& ui, const ItemDetailPanel& panel, const float* colour)
{
    if (!ui.drawer)
        return;
    UiDrawer& drawer = *ui.drawer;
    UiTexture* sheet = ui.Sheet();
    constexpr float kLeft = 800, kTop = 432, kWidth = 461, kHeight = 268;
    drawer.SetColor(colour);
    DrawFrame(MenuSheet::WindowBack, drawer, sheet, kLeft, kTop, kWidth, kHeight);
    // The frame takes its hue from the panel but its alpha from the caller, so it fades together
    // with the rest.
    const float tint[4] = {panel.tint[0], panel.tint[1], panel.tint[2], colour[3]};
    drawer.SetColor(tint);
    DrawFrame(MenuSheet::WindowFrame, drawer, sheet, kLeft, kTop, kWidth, kHeight, true);
    drawer.SetColor(colour);

    const IItemImpl* item = panel.item;
    if (!item || item->GetKind() < 0)
        return;
    const std::int32_t category = item->GetCategory();
    // An orb's strip would reveal its ability's flags, so it appears only once the orb is known.
    // Weapons, shields and partner amulets show theirs even when unidentified.
    const bool strip = category == Weapon || category == Shield || (category == Amulet && item->GetKind() >= 28) ||
                       (category == Orb && item->GetKind() < 99 && IsKnown(*item));
    if (strip) {
        DrawFrame(MenuSheet::Row, drawer, sheet, 815, 660, 1246 - 815, 685 - 660);
        // The last argument is the ability whose count DrawRankedStrip adds to the growth: 84 for
        // weapons, 85 for shields.
        if (category == Weapon)
            DrawRankedStrip(ui, sheet, *item, colour, kWeaponLabel, 84);
        else if (category == Shield)
            DrawRankedStrip(ui, sheet, *item, colour, kShieldLabel, 85);
        else if (category == Amulet)
            DrawAmuletStrip(ui, sheet, *item, colour);
        else
            DrawOrbStrip(ui, sheet, *item);
        drawer.SetColor(colour);
    }
    // Without the font the frame and the strip's pictures still appear; only the texts are left
    // out.
    if (UiFont* font = ui.Font(1)) {
        const float value[4] = {kValueColour[0], kValueColour[1], kValueColour[2], colour[3]};
        if (const char* reading = item->GetReading())
            DrawFittedText(*font, reading, kItemReadingBox, value, kItemDescriptionSpacing);
        // The description keeps inside the panel, above the stat strip when there is one.
        if (const char* description = item->GetDescription())
            DrawFittedText(*font, description, strip ? kItemDescriptionOverStrip : kItemDescriptionBox, colour,
                           kItemDescriptionSpacing);
    }
}
