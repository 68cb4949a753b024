#pragma once
// The item pictures of the menus: one line of an item list (with the storage count or in the
// partner's short form), the contents of a container beside a list, and the detail panel of
// the selected item.

#include "engine/graphics/KaRectF.h"
#include "ui/MenuDrawing.h"
#include "ui/UiServices.h"

#include <cstdint>

class CActor;
class IItemImpl;

/// The item and the red, green and blue of the detail panel's frame tint.
struct ItemDetailPanel {
    const IItemImpl* item = nullptr;
    float tint[3] = {1, 1, 1};
};

/// One line of an item list at (x, y), everything tinted by colour; nothing for a null item or
/// a negative kind. Owner: the actor whose equipped items are marked.
void DrawItemPanel(const UiServices& ui, const IItemImpl* item, const CActor* owner, float x, float y,
                   const float* colour);
/// DrawItemPanel with the stack's count plate and count.
void DrawStorageItemPanel(const UiServices& ui, const IItemImpl* item, const CActor* owner, std::int32_t count,
                          float x, float y, const float* colour);
/// The short line of a partner's amulet or orb; nothing for any other item.
void DrawPartnerItemPanel(const UiServices& ui, const IItemImpl* item, float x, float y, const float* colour,
                          bool equipped);
/// The contents panel of a container beside a list: its frame, and for a container with a
/// leader given one row per place with the contents in order.
void DrawContentsPanel(const UiServices& ui, const IItemImpl* container, const CActor* leader, const float* tint);
/// The detail panel's reading line, above the description: a reading too wide for it is drawn
/// smaller, on the one line.
inline constexpr Kavra::Graphics::KaRectF kItemReadingBox{822, 446, 1246, 478};
/// Where the detail panel's description runs, and where it runs above the panel's stat strip;
/// a longer description is wrapped and drawn smaller to stay inside.
inline constexpr Kavra::Graphics::KaRectF kItemDescriptionBox{822, 478, 1246, 688};
inline constexpr Kavra::Graphics::KaRectF kItemDescriptionOverStrip{822, 478, 1246, 655};
inline constexpr float kItemDescriptionSpacing = 2;
/// Category tab `tab` of an item list with its left edge at x: its icon, scaled by iconScale
/// about its middle (the current tab swells), and its name strip under it.
void DrawCategoryTab(UiDrawer& drawer, UiTexture* sheet, std::int32_t tab, float x, float iconScale);
/// Above the tabs, the buttons that turn the pages of the list and "アイテムきりかえ" between
/// them (font 2, letter spacing 2, in the colour); the second button stands after the label
/// however wide the font draws it.
void DrawTabSwitchKeys(UiDrawer& drawer, UiTexture* sheet, UiFont* font, const float* labelColour);
/// The detail panel of the selected item (frame, stat strip, reading and description).
void DrawItemDetails(const UiServices& ui, const ItemDetailPanel& panel, const float* colour);
