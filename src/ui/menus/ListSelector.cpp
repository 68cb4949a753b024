#include "ui/menus/ListSelector.h"

#include "dungeon/AbilityMarks.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "items/CDungeonItemManager.h"
#include "items/IItemImpl.h"
#include "items/ItemDescTable.h"
#include "items/ItemTextTable.h"
#include "ui/ItemPanelParts.h"
#include "ui/MenuDrawing.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::int32_t kListSelectorUp = 0, kListSelectorRight = 1, kListSelectorDown = 2, kListSelectorLeft = 3, kListSelectorMulti = 4;
constexpr std::int32_t kColumns = 10;
constexpr std::int32_t kFirstPartnerAmulet = 28;
constexpr float kGrow = 0.3f;

constexpr KaRectF kFilledSlot{0, 0, 32, 32}, kEmptySlot{32, 0, 64, 32};
constexpr KaRectF kYesMark{0, 32, 22, 54}, kNoMark{22, 32, 44, 54};
constexpr float kListSelectorLabelColour[3] = {0.94901967f, 0.86666673f, 0.94117653f};

struct Property {
    KaRectF label;
    float labelX, markX;
};
// The property marks by flag bit 0x01 to 0x10.
constexpr std::array<Property, 5> kProperties{{
    {ItemParts::kOrbLabels[0], 820, 864},
    {ItemParts::kOrbLabels[1], 905, 949},
    {ItemParts::kOrbLabels[2], 990, 1054},
    {ItemParts::kOrbLabels[3], 1095, 1139},
    {ItemParts::kOrbLabels[4], 1180, 1224},
}};
// The key picture shown while the panel may move: the menu button, a plus and the arrows.
constexpr PlacedSprite kKeyPicture[] = {
    {{64, 128, 96, 160}, {1070, 205, 1102, 237}},
    {{44, 32, 60, 48}, {1105, 213, 1121, 229}},
    {{64, 96, 96, 128}, {1124, 205, 1156, 237}},
};

KaRectF SlotPlace(std::int32_t k)
{
    const float x = 825.0f + 42.0f * static_cast<float>(k % kColumns);
    const float y = 130.0f + 38.0f * static_cast<float>(k / kColumns);
    return {x, y, x + 32, y + 32};
}

} // namespace

void ListSelector::SetItem(const IItemImpl* item)
{
    item_ = item;
    Reset();
}

std::int32_t ListSelector::AbilityCount() const
{
    return item_ ? static_cast<std::int32_t>(item_->GetAbilities().size()) : 0;
}

void ListSelector::Reset()
{
    slot_ = AbilityCount() > 0 ? 0 : kNoSlot;
    timer_ = kMoveSeconds;
}

void ListSelector::Update(float seconds)
{
    const std::int32_t count = AbilityCount();
    if (active_ && count >= 2 && ui_.IsDown(kListSelectorMulti)) {
        const std::int32_t before = slot_;
        if (ui_.IsRepeat(kListSelectorLeft))
            slot_ = slot_ <= 0 ? count - 1 : slot_ - 1;
        else if (ui_.IsRepeat(kListSelectorRight))
            slot_ = slot_ + 1 >= count ? 0 : slot_ + 1;
        else if ((ui_.IsRepeat(kListSelectorUp) || ui_.IsRepeat(kListSelectorDown)) && slot_ >= kColumns)
            slot_ -= kColumns;
        else if ((ui_.IsRepeat(kListSelectorUp) || ui_.IsRepeat(kListSelectorDown)) && slot_ + kColumns < count)
            slot_ += kColumns;
        if (slot_ != before) {
            timer_ = 0;
            ui_.PlaySE(SECursor);
        }
    }
    timer_ = std::min(timer_ + seconds, kMoveSeconds);
}

bool ListSelector::ShowsAbilities() const
{
    if (!item_ || item_->GetKind() < 0 || item_->GetCapacity() == 0)
        return false;
    if (item_->GetCategory() == Amulet && item_->GetKind() >= kFirstPartnerAmulet)
        return false;
    if (item_->HasStatus(kItemUnidentified | kItemForgotten))
        return false;
    const CDungeonItemManager* registry = ItemRegistry();
    return !registry || !registry->Identification().IsHidden(item_->GetCategory(), item_->GetKind());
}

void ListSelector::Draw(const float* colour) const
{
    if (!ui_.drawer)
        return;
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    constexpr float kListSelectorLeft = 800, kTop = 120, kWidth = 461, kHeight = 307;
    drawer.SetColor(colour);
    DrawFrame(MenuSheet::WindowBack, drawer, sheet, kListSelectorLeft, kTop, kWidth, kHeight);
    const float frame[4] = {tint[0], tint[1], tint[2], colour[3]};
    drawer.SetColor(frame);
    DrawFrame(MenuSheet::WindowFrame, drawer, sheet, kListSelectorLeft, kTop, kWidth, kHeight, true);
    drawer.SetColor(colour);
    if (!ShowsAbilities())
        return;

    const auto& abilities = item_->GetAbilities();
    const std::int32_t count = static_cast<std::int32_t>(abilities.size());
    UiFont* font1 = ui_.Font(1);
    UiFont* font2 = ui_.Font(2);
    for (std::int32_t k = 0; k < item_->GetCapacity(); ++k) {
        const KaRectF place = SlotPlace(k);
        const std::int16_t ability = k < count ? abilities[static_cast<std::size_t>(k)] : std::int16_t(-1);
        if (ability < 0) {
            DrawSprite(drawer, sheet, place, kEmptySlot);
            continue;
        }
        const char* mark = AbilityMarks::Of(ability);
        if (k == slot_) {
            const float t = timer_ / kMoveSeconds;
            DrawScaledSprite(place, drawer, sheet, kFilledSlot, 1 + kGrow * t * (2 - t));
            if (mark && font1)
                DrawPlainText(*font1, mark, place.left + 7, place.top + 1, colour, 0);
        } else {
            DrawSprite(drawer, sheet, place, kFilledSlot);
            if (mark && font2)
                DrawPlainText(*font2, mark, place.left + 9, place.top + 6, colour, 0);
        }
    }

    const std::int16_t selected =
        slot_ >= 0 && slot_ < count ? abilities[static_cast<std::size_t>(slot_)] : std::int16_t(-1);
    if (count == 0 || selected < 0)
        return;
    DrawFrame(MenuSheet::Row, drawer, sheet, 815, 387, 1246 - 815, 412 - 387);
    if (active_)
        for (const PlacedSprite& part : kKeyPicture)
            DrawPlaced(part, drawer, sheet);
    const AbilityDesc* desc = GetAbilityDesc(selected);
    for (std::size_t i = 0; i < kProperties.size(); ++i) {
        const Property& p = kProperties[i];
        DrawSprite(drawer, sheet, {p.labelX, 389, p.labelX + (p.label.right - p.label.left), 411}, p.label);
        const bool yes = desc && (desc->flags & (1u << i));
        DrawSprite(drawer, sheet, {p.markX, 390, p.markX + 22, 412}, yes ? kYesMark : kNoMark);
    }
    const float label[4] = {kListSelectorLabelColour[0], kListSelectorLabelColour[1], kListSelectorLabelColour[2], colour[3]};
    if (active_ && font2)
        DrawPlainText(*font2, "印きりかえ", 1160, 211, label, 2);
    const ItemKindText* text = GetItemKindText(Orb, selected);
    if (text && font1) {
        DrawPlainText(*font1, text->reading.c_str(), 822, 235, label, 2);
        DrawPlainText(*font1, text->description.c_str(), 822, 267, colour, 2);
    }
}
