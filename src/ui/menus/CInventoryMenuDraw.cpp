// The inventory's picture: the dimmed screen, the list frame with its tabs, rows, scroll bar,
// key labels and count, the cursor and the selected lines, the command window, the path's
// header, the container toggle, the ability panel and the detail panel.

#include "ui/menus/CInventoryMenu.h"

#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CBmpFont.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"
#include "ui/ItemPanelParts.h"
#include "ui/ItemPanels.h"
#include "ui/MenuDrawing.h"
#include "ui/menus/InventoryCommands.h"

#include <algorithm>
#include <array>

namespace {

// A strip 8 wide and 54 high, stretched across the 528 pixels of a list line.
constexpr KaRectF kInventoryMenuDrawLineHighlight{137, 0, 145, 54};
constexpr float kInventoryMenuDrawCursorColour[3] = {0.9450981f, 1, 0.30588236f};
constexpr float kInventoryMenuDrawSelectedColour[3] = {0.41568631f, 0.37254903f, 0.92941183f};
constexpr float kPathBorder[3] = {0.96470594f, 1, 0.070588239f};
constexpr float kInventoryMenuDrawLabelColour[3] = {0.94901967f, 0.86666673f, 0.94117653f};

// The icon is 51 by 51, the size of the place DrawTabs gives it, so a pulse of 1 shows it
// unscaled.
constexpr KaRectF kUnderfootIcon{261, 327, 312, 378}, kUnderfootLabel{260, 378, 324, 396};
// Tab 0 holds all categories, so each category's tab number is one higher than the category.
// Rebuild undoes this with tab_ - 1.
constexpr std::int32_t kFoodTab = Food + 1, kSukimaTab = Sukima + 1;

// The current tab's scale over one period. It is 1.28 at both ends, so repeats join without a
// jump, and 1 in the middle: m = 0.5 gives 16 * 0.25 * 0.25 = 1, and 1.28 - 0.28 = 1.
float TabPulse(float timer)
{
    const float m = timer / CInventoryMenu::kTabSeconds;
    return 1.28f - 0.28f * 16 * m * m * (1 - m) * (1 - m);
}

void Colour(float* out, const float* rgb, float alpha)
{
    out[0] = rgb[0], out[1] = rgb[1], out[2] = rgb[2], out[3] = alpha;
}

} // namespace

void CInventoryMenu::Draw()
{
    if (!ui_.drawer)
        return;
    // The keyboard takes the place of the whole picture, including the dimmed background.
    if (mode_ == Keyboard) {
        keyboard_.Draw();
        return;
    }
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    const float white[4] = {1, 1, 1, progress_};
    // The screen behind darkens along with progress_, up to half black at progress 1.
    const float dim[4] = {0, 0, 0, progress_ * 0.5f};
    const KaRectF screen{0, 0, 1280, 720};
    drawer.FillRect(dim, &screen);
    drawer.SetColor(white);

    DrawFrame(MenuSheet::WindowBack, drawer, sheet, 19, 120, 794 - 19, 700 - 120);
    // A border in another colour marks that the list is a step on the path. The colour stays set
    // on the drawer, so it goes back to white after the frame.
    if (!path_.empty()) {
        float border[4];
        Colour(border, kPathBorder, progress_);
        drawer.SetColor(border);
    }
    DrawFrame(MenuSheet::WindowFrame, drawer, sheet, 19, 120, 794 - 19, 700 - 120);
    drawer.SetColor(white);

    if (!list_.empty()) {
        float highlight[4];
        Colour(highlight, kInventoryMenuDrawCursorColour, progress_);
        const auto lineAt = [&](std::int32_t line, const float* colour) {
            const float r = static_cast<float>(line - scrollTop_);
            drawer.SetColor(colour);
            DrawSprite(drawer, sheet, {39, 253 + 54 * r, 567, 307 + 54 * r}, kInventoryMenuDrawLineHighlight);
        };
        float selected[4];
        Colour(selected, kInventoryMenuDrawSelectedColour, progress_);
        // Stops at the end of the list because order_ has one entry for each listed item, where 0
        // or more means selected. The cursor line is left out so that its own colour shows even
        // when it is selected.
        for (std::int32_t line = scrollTop_; line < std::min<std::int32_t>(scrollTop_ + kVisibleLines, static_cast<std::int32_t>(list_.size())); ++line)
            if (line != cursor_ && order_[static_cast<std::size_t>(line)] >= 0)
                lineAt(line, selected);
        lineAt(cursor_, highlight);
        drawer.SetColor(white);
    }
    if (!commands_.empty())
        DrawCommandWindow(white);
    if (!path_.empty())
        DrawPathHeader(white);
    DrawListPanel(white);
    DrawContainerToggle(white);
    // The contents panel and the two item panels exclude each other. When this condition fails,
    // DrawContainerToggle has just drawn the contents.
    if (!(IsContainerItem(CursorItem()) && (flags_ & kContentsFlag))) {
        abilities_.Draw(white);
        DrawItemDetails(ui_, details_, white);
    }
}

bool CInventoryMenu::IsContainerItem(const IItemImpl* item) { return item && item->GetCategory() == Sukima; }

void CInventoryMenu::DrawCommandWindow(const float* white) const
{
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    const float c = static_cast<float>(commandCursor_);
    // The marker's bar shoots out quickly and then slows down. At timer 1/16, e is 0.5 and becomes
    // 0.75, so the right end is at 642 + 91.5 = 733.5. From 1/8 on it stays at 764.
    float e = std::min(1.0f, 8 * commandTimer_);
    e = e * (2 - e);
    const float right = 642 + 122 * e;
    DrawSprite(drawer, sheet, {642, 271 + 36 * c, right, 283 + 36 * c}, {64, 40, 74, 52});
    // The bar's body is stretched, but its tip keeps its width of 20 and only moves along with the
    // end.
    DrawSprite(drawer, sheet, {right, 271 + 36 * c, right + 20, 283 + 36 * c}, {74, 40, 94, 52});
    DrawSprite(drawer, sheet, {627, 252 + 36 * c, 659, 284 + 36 * c}, MenuSheet::ButtonIcons[0]);
    for (std::size_t k = 0; k < commands_.size(); ++k) {
        // A command without a picture is passed over but still takes up its row, so the marker,
        // placed by commandCursor_, stays level with the right picture.
        if (commands_[k] >= InventoryCommands::kCommandPictures.size())
            continue;
        const KaRectF& picture = InventoryCommands::kCommandPictures[commands_[k]];
        const float w = picture.right - picture.left, h = picture.bottom - picture.top;
        const float top = 254 + 36 * static_cast<float>(k);
        // The picture is centred on x 715 whatever its width: one 60 wide runs from 685 to 745.
        DrawSprite(drawer, sheet, {715 - w / 2, top, 715 + w / 2, top + h}, picture);
    }
    drawer.SetColor(white);
}

// Needs a record on the path, since it shows path_.back(). Draw calls it only then.
void CInventoryMenu::DrawPathHeader(const float* white) const
{
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    DrawFrame(MenuSheet::WindowBack, drawer, sheet, 20, 18, 1262 - 20, 112 - 18);
    DrawFrame(MenuSheet::WindowFrame, drawer, sheet, 20, 18, 1262 - 20, 112 - 18);
    float highlight[4];
    Colour(highlight, kInventoryMenuDrawCursorColour, white[3]);
    drawer.SetColor(highlight);
    DrawSprite(drawer, sheet, {149, 37, 677, 91}, kInventoryMenuDrawLineHighlight);
    drawer.SetColor(white);
    DrawFrame(MenuSheet::Row, drawer, sheet, 150, 38, 676 - 150, 90 - 38);
    const IItemImpl* top = path_.back().item;
    if (UiFont* font = ui_.Font(1)) {
        struct Prompt {
            const char* text;
            float x;
        };
        // Contents is tested first, because a container is on top of the path there too and would
        // otherwise bring up the insert prompt. Both directions of PutInto get that prompt: an
        // item looking for a container lists Containers, and a container looking for an item has
        // itself on top.
        const Prompt prompt = mode_ == Contents ? Prompt{"このスキマをのぞいています", 896}
                              : mode_ == Containers || IsContainerItem(top) ? Prompt{"いれるアイテムを選択してください", 868}
                                                                            : Prompt{"使用するアイテムを選択してください", 858};
        DrawTextEndingInside(*font, prompt.text, prompt.x, 52, white, 2, kPromptBox);
    }
    DrawItemPanel(ui_, top, leader_, 150, 38, white);
}

void CInventoryMenu::DrawContainerToggle(const float* white) const
{
    const IItemImpl* item = CursorItem();
    if (!IsContainerItem(item))
        return;
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    DrawSprite(drawer, sheet, {674, 134, 706, 166}, MenuSheet::ButtonIcons[3]);
    DrawSprite(drawer, sheet, {709, 140, 725, 156}, {44, 32, 60, 48});
    DrawSprite(drawer, sheet, {722, 134, 782, 166}, {188, 128, 248, 160});
    float label[4];
    Colour(label, kInventoryMenuDrawLabelColour, white[3]);
    UiFont* font = ui_.Font(2);
    // The label names the view the key would switch to, not the one on the screen.
    if (flags_ & kContentsFlag) {
        if (font)
            DrawPlainText(*font, "せつめい表示", 576, 140, label, 2);
        DrawContentsPanel(ui_, item, leader_, white);
        // Sets the drawer's colour back after the contents panel, for whatever is drawn next.
        drawer.SetColor(white);
    } else if (font) {
        DrawPlainText(*font, "なかみ表示", 576, 140, label, 2);
    }
}

void CInventoryMenu::DrawTabs(const float* white) const
{
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    const float pulse = TabPulse(tabTimer_);
    // Modes with a single tab draw it at the first place and return, so the tab switching keys
    // appear only for the modes with a row of tabs.
    switch (mode_) {
    case Underfoot:
        DrawScaledSprite({52, 182, 103, 233}, drawer, sheet, kUnderfootIcon, pulse);
        DrawPlaced({kUnderfootLabel, {52, 216, 52 + (kUnderfootLabel.right - kUnderfootLabel.left), 234}}, drawer, sheet,
                   0, "FEET");
        return;
    case Contents:
    case Containers:
        DrawCategoryTab(drawer, sheet, kSukimaTab, 52, pulse);
        return;
    case Foods:
        DrawCategoryTab(drawer, sheet, kFoodTab, 52, pulse);
        return;
    default:
        break;
    }
    // LastTab gives an index, so the loop includes it. The tabs are 66 apart: tab 2 starts at 52 +
    // 132 = 184.
    for (std::int32_t t = 0; t <= LastTab(mode_); ++t)
        DrawCategoryTab(drawer, sheet, t, 52.0f + 66.0f * static_cast<float>(t), t == tab_ ? pulse : 1.0f);
    float label[4];
    Colour(label, kInventoryMenuDrawLabelColour, white[3]);
    DrawTabSwitchKeys(drawer, sheet, ui_.Font(2), label);
}

void CInventoryMenu::DrawKeyLabels(const float* white) const
{
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    UiFont* font = ui_.Font(2);
    const bool closed = commands_.empty();
    const bool underfootList = mode_ == Underfoot;
    struct Key {
        KaRectF picture, place;
        const char* text;
        float y;
        bool available;
    };
    // Each entry pairs a key with whether it can be used now, so the picture has to agree with
    // what the key handling accepts. The fourth key switches both ways: its text names the other
    // list. Its OwnItems case leaves out the closed test because MayShowUnderfoot already refuses
    // while a command window is open.
    const Key keys[] = {
        {MenuSheet::RenameKey, {611, 470, 671, 502}, "名前へんこう", 474, MayRename()},
        {MenuSheet::ButtonIcons[3], {626, 507, 658, 539}, "複数せんたく", 512, closed && MayMultiSelect()},
        {MenuSheet::TidyKey, {611, 544, 671, 576}, "アイテム整頓", 550, closed && mode_ == OwnItems && path_.empty()},
        {MenuSheet::ButtonIcons[2], {626, 581, 658, 613}, underfootList ? "もちもの表示" : "あしもと表示", 588,
         underfootList ? closed : (mode_ == OwnItems && MayShowUnderfoot())},
        {MenuSheet::ButtonIcons[1], {626, 618, 658, 650}, "キャンセル", 626, true},
    };
    for (const Key& key : keys)
        DrawKeyLabel(drawer, sheet, font, key.picture, key.place, key.text, kKeyLabelTextX, key.y, key.available, white[3]);
    drawer.SetColor(white);
}

void CInventoryMenu::DrawRows(const float* white) const
{
    UiFont* font = ui_.Font(2);
    const bool multi = (flags_ & kMultiFlag) != 0;
    float u = dimTimer_ / kDimSeconds;
    // An eased darkening of the rows that are not concerned: u = 0 gives 1, 0.5 gives 0.75 and 1
    // gives 0.5. u is not limited here, so dimTimer_ has to stay between 0 and kDimSeconds.
    const float shade = 1 - (3 - 2 * u) * u * u * 0.5f;
    const std::int32_t count = static_cast<std::int32_t>(list_.size());
    const std::int32_t rows = mode_ == Underfoot ? std::min(count, 1) : std::min(count - scrollTop_, kVisibleLines);
    for (std::int32_t i = 0; i < rows; ++i) {
        const std::int32_t line = scrollTop_ + i;
        const bool selected = order_[static_cast<std::size_t>(line)] >= 0;
        // With a command window open, the rows it applies to stay bright: the selected ones in a
        // multiple selection, otherwise just the cursor's.
        bool dimmed = !commands_.empty() && (multi ? !selected : line != cursor_);
        if (mode_ == Underfoot)
            dimmed = !commands_.empty() && multi && !selected;
        float colour[4] = {white[0], white[1], white[2], white[3]};
        if (dimmed)
            for (int c = 0; c < 3; ++c)
                colour[c] *= shade;
        const float y = 254.0f + 54.0f * static_cast<float>(i);
        DrawItemPanel(ui_, list_[static_cast<std::size_t>(line)], leader_, 40, y, colour);
        if (selected && font) {
            const float* text = mode_ == Underfoot ? white : colour;
            DrawPlainText(*font, "No", 126, y + 32, text, 0);
            const float at[2] = {156, y + 32};
            // order_ counts from 0, so the item selected first is shown as No 1.
            font->DrawNumber(order_[static_cast<std::size_t>(line)] + 1, at, text, 0);
        }
    }
    ui_.drawer->SetColor(white);
}

// The empty row frames are drawn before DrawRows puts the items over them. The numbers at the foot
// come from the container or the whole inventory, not from the length of the current tab's list.
void CInventoryMenu::DrawListPanel(const float* white) const
{
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    DrawTabs(white);
    const std::int32_t count = static_cast<std::int32_t>(list_.size());
    std::int32_t rowFrames = kVisibleLines;
    std::int32_t places = 0;
    const IItemImpl* container = mode_ == Contents && !path_.empty() ? path_.back().item : nullptr;
    if (mode_ == Underfoot) {
        rowFrames = 1;
    } else if (container && container->Contents()) {
        // The capacity is the free places plus the used ones: 2 free and 3 filled give 5 frames,
        // if that many lines are visible. Kind 0 gets a full page of frames, since its list is
        // gathered from other containers and is not bound by its own places.
        places = container->FreePlaces() + static_cast<std::int32_t>(container->Contents()->size());
        rowFrames = container->GetKind() == 0 ? kVisibleLines : std::min(places, kVisibleLines);
    }
    for (std::int32_t i = 0; i < rowFrames; ++i)
        DrawFrame(MenuSheet::Row, drawer, sheet, 40, 254 + 54.0f * static_cast<float>(i), 526, 52);
    // Drawn only when the list is longer than a page, which also keeps the divisor below above
    // zero.
    if (mode_ != Underfoot && count > kVisibleLines) {
        DrawSprite(drawer, sheet, {590, 275, 598, 667}, {104, 41, 112, 49});
        // The knob's centre runs from 275 at the top to 667 on the last page; halfway down it is
        // at 471.
        const float centre = 275 + 392 * static_cast<float>(scrollTop_) / static_cast<float>(count - kVisibleLines);
        DrawSprite(drawer, sheet, {583, centre - 11, 605, centre + 11}, {112, 40, 134, 62});
    }
    DrawKeyLabels(white);
    if (mode_ != Underfoot) {
        const std::int64_t shown = container ? static_cast<std::int64_t>(container->Contents() ? container->Contents()->size() : 0)
                                             : (leader_ ? InventoryOf(*leader_).Count() : 0);
        DrawNumber(shown, MenuSheet::MediumDigits, drawer, sheet, 711, 665, 12);
        DrawSprite(drawer, sheet, {723, 667, 735, 683}, {779, 320, 791, 336});
        DrawNumber(container ? places : static_cast<std::int64_t>(CInventory::kMaxItems), MenuSheet::SmallDigits, drawer,
                   sheet, 744, 667, 10);
    }
    DrawRows(white);
    if (count == 0)
        if (UiFont* font = ui_.Font(1))
            DrawEmptyListText(*font, 40, 254, white);
}
