/*
 * Drives the list from which a partner gets another accessory or an orb for a skill group. Open
 * fixes the mode and the current item, then BuildList collects the candidates that RangeFor and
 * Qualifies let through, from the bag or from storage. Update moves the selection, asks for a
 * second press to confirm and leaves the outcome in result_ for the caller to read. The list
 * borrows its pointers; only temporaryOrb_ is owned here, so it must outlive every use of list_
 * and current_. Close keeps the list and that orb, so the chosen item can still be read until
 * Reset or the next Open.
 */
#include "ui/menus/PartnerItemChooser.h"

#include "engine/graphics/IKavraSpriteDraw.h"
#include "game/actors/CActor.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"
#include "items/ItemTypes.h"
#include "items/StorageItemManager.h"
#include "ui/ItemPanels.h"
#include "ui/MenuDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::int32_t kPartnerItemChooserUp = 0, kPartnerItemChooserRight = 1, kPartnerItemChooserDown = 2, kPartnerItemChooserLeft = 3, kPartnerItemChooserMenuButton = 4, kPartnerItemChooserConfirm = 5, kPartnerItemChooserCancel = 6, kViewButton = 7,
                       kTidyButton = 10;
constexpr float kTransitionSeconds = 0.1f, kBlinkSeconds = 0.8f;
constexpr float kConfirmSeconds = 0.125f, kPartnerItemChooserDimSeconds = 0.02f;
/// A container whose contents the bag view also offers (the retrieving kinds).
constexpr std::uint32_t kSukimaRetrieve = 0x4;
constexpr float kPartnerItemChooserHighlight[4] = {0.3137255f, 0.94117653f, 0.6431373f, 1};

// What one partner type may take. groups is indexed by mode - 1. The first two ranges are the same
// for each row, while 160..175 is split into four runs of four and 176..187 into four runs of
// three, one run per partner.
struct PartnerRow {
    std::int32_t actorType;
    KindRange amulets;
    KindRange groups[4];
};
// Kanako, Suwako, Reimu, Riduzi.
constexpr std::array<PartnerRow, 4> kPartnerRows = {{
    {18, {28, 30}, {{99, 113}, {114, 159}, {160, 163}, {176, 178}}},
    {58, {31, 33}, {{99, 113}, {114, 159}, {164, 167}, {179, 181}}},
    {45, {34, 36}, {{99, 113}, {114, 159}, {168, 171}, {182, 184}}},
    {30, {37, 39}, {{99, 113}, {114, 159}, {172, 175}, {185, 187}}},
}};

// The list stands left of the ability and detail panels (which begin at x 800).
constexpr float kPartnerItemChooserWindowX = 380, kPartnerItemChooserWindowW = 416, kPartnerItemChooserListX = 388, kPartnerItemChooserListW = 400;
// Eight rows of step 54 from y 100 put the last row at 478; with its 48 pixel bar it ends at 526,
// above the guide labels that start at 550.
constexpr float kTitleX = 896, kPartnerItemChooserTitleY = 52, kPartnerItemChooserListY = 100, kPartnerItemChooserRowStep = 54;

} // namespace

PartnerItemChooser::PartnerItemChooser(const UiServices& ui) : ui_(ui), abilities_(ui) {}

// Defined here because the owned orb's type is only forward declared in the header, and unique_ptr
// needs the complete type to delete it.
PartnerItemChooser::~PartnerItemChooser() = default;

bool PartnerItemChooser::RangeFor(std::int32_t actorType, std::uint8_t mode, KindRange& out)
{
    // Keeps groups[mode - 1] within its four entries. On false, out is left untouched.
    if (mode > 4)
        return false;
    for (const PartnerRow& row : kPartnerRows) {
        if (row.actorType != actorType)
            continue;
        // For type 45, mode 0 gives 34..36 and mode 3 gives groups[2], 168..171.
        out = mode == kAccessoryMode ? row.amulets : row.groups[mode - 1];
        return true;
    }
    return false;
}

void PartnerItemChooser::SetColours(bool highlight)
{
    // Entry 0 tints the rows, entry 1 the detail and ability panels. The highlight is used for the
    // storage view, plain white for the bag.
    for (auto& colour : colours_)
        for (int i = 0; i < 4; ++i)
            colour[i] = highlight ? kPartnerItemChooserHighlight[i] : 1.0f;
    // Three components only: alpha comes from the caller at drawing time.
    std::copy(colours_[1], colours_[1] + 3, abilities_.tint);
}

void PartnerItemChooser::Open(CActor* bagOwner, CActor* partner, std::uint8_t mode, std::int32_t abilityId)
{
    bagOwner_ = bagOwner;
    partner_ = partner;
    mode_ = mode;
    selected_ = 0;
    firstRow_ = 0;
    result_ = NoResult;
    // Assigned, not or-ed, so the closing, confirming and storage bits of an earlier opening are
    // dropped.
    flags_ = kOpening | kShown;
    transitionTimer_ = 0;
    blinkTimer_ = 0;
    confirmTimers_[0] = confirmTimers_[1] = 0;
    // The list may still hold the old orb's pointer at this point; BuildList and Select below must
    // run before anything reads it.
    temporaryOrb_.reset();
    current_ = nullptr;
    if (mode_ != kAccessoryMode) {
        flags_ |= kStorageView;
        SetColours(true);
        // A negative id leaves current_ null, and so does an orb whose Init fails; the list then
        // holds storage items only.
        if (abilityId >= 0) {
            temporaryOrb_.reset(CreateItemImpl(abilityId, Orb));
            if (temporaryOrb_ && !temporaryOrb_->Init(abilityId, Orb))
                temporaryOrb_.reset();
            current_ = temporaryOrb_.get();
        }
    } else {
        SetColours(false);
        current_ = partner_ ? partner_->GetAmulet() : nullptr;
    }
    BuildList();
    Select(0);
}

bool PartnerItemChooser::Qualifies(const IItemImpl* item, const KindRange& range) const
{
    if (!item)
        return false;
    const std::int32_t wanted = mode_ == kAccessoryMode ? Amulet : Orb;
    if (item->GetCategory() != wanted)
        return false;
    // In accessory mode kinds from 40 up pass whatever the partner's range is. For type 18
    // (28..30), kind 29 passes, 35 fails and 41 passes.
    return range.Holds(item->GetKind()) || (mode_ == kAccessoryMode && item->GetKind() >= kSharedAmulets);
}

void PartnerItemChooser::AddStorageItems(const KindRange& range)
{
    StorageItemManager* storage = ItemStorage();
    if (!storage)
        return;
    // The comparison is by pointer. The temporary orb is an object of its own, so a stored orb
    // with the same ability still gets a row, and picking it counts as Chosen, not CurrentChosen.
    for (const StorageDatum& stack : storage->Stacks())
        if (stack.item != current_ && Qualifies(stack.item, range))
            list_.push_back(stack.item);
}

void PartnerItemChooser::AddBagItems(const KindRange& range)
{
    if (!bagOwner_)
        return;
    for (IItemImpl* item : InventoryOf(*bagOwner_).Items()) {
        if (Qualifies(item, range)) {
            list_.push_back(item);
        } else if (item && item->GetCategory() == Sukima && SukimaKindHasFlags(item->GetKind(), kSukimaRetrieve)) {
            // Containers are searched one level deep: a container inside this one is not opened in
            // turn.
            if (const std::vector<IItemImpl*>* contents = item->Contents())
                for (IItemImpl* inside : *contents)
                    if (Qualifies(inside, range))
                        list_.push_back(inside);
        }
    }
}

void PartnerItemChooser::BuildList()
{
    // Cleared before the checks, so a missing partner or an unlisted type leaves an empty list
    // instead of stale pointers.
    list_.clear();
    KindRange range{};
    if (!partner_ || !RangeFor(partner_->status.type, mode_, range))
        return;
    // The current item heads the list, except for an accessory in the storage view.
    if (current_ && (mode_ != kAccessoryMode || !(flags_ & kStorageView)))
        list_.push_back(current_);
    if (flags_ & kStorageView)
        AddStorageItems(range);
    else
        AddBagItems(range);
}

IItemImpl* PartnerItemChooser::GetSelectedItem() const
{
    // An empty list keeps selected_ at 0, so this bound check is what turns it into null.
    if (selected_ < 0 || selected_ >= static_cast<std::int32_t>(list_.size()))
        return nullptr;
    return list_[static_cast<std::size_t>(selected_)];
}

void PartnerItemChooser::Select(std::int32_t index)
{
    const std::int32_t count = static_cast<std::int32_t>(list_.size());
    if (count == 0) {
        selected_ = firstRow_ = 0;
        ShowSelection();
        return;
    }
    // Any index past an end goes to the opposite end; it is not a modulo. With 12 items,
    // Select(-1) picks 11 and the first row becomes 11 - 7 = 4.
    if (index < 0)
        index = count - 1;
    else if (index >= count)
        index = 0;
    selected_ = index;
    if (count > kVisibleRows) {
        if (selected_ > firstRow_ + kVisibleRows - 1)
            firstRow_ = selected_ - (kVisibleRows - 1);
        if (selected_ < firstRow_)
            firstRow_ = selected_;
        // Needed when the list got shorter. If 20 items with first row 12 shrink to 10 and index 9
        // is selected, the line above sets the first row to 9 and this one brings it back to 2, so
        // all eight rows stay filled.
        firstRow_ = std::min(firstRow_, count - kVisibleRows);
    } else {
        firstRow_ = 0;
    }
    ShowSelection();
}

void PartnerItemChooser::ShowSelection() { abilities_.SetItem(GetSelectedItem()); }

// Scrolls by whole pages without wrapping. With 20 items, the first row at 0 and item 3 selected,
// three steps of +8 select 11 (first row 8), then 15 (first row 12, the last possible), then 19.
void PartnerItemChooser::PageStep(std::int32_t rows)
{
    const std::int32_t count = static_cast<std::int32_t>(list_.size());
    if (count == 0)
        return;
    const std::int32_t lastFirst = std::max(0, count - kVisibleRows);
    const std::int32_t first = std::clamp(firstRow_ + rows, 0, lastFirst);
    // The selection moves by the rows really scrolled, so the cursor keeps its place in the
    // window.
    std::int32_t index = selected_ + (first - firstRow_);
    // At the ends the selection goes to the first or last item.
    if (first == firstRow_)
        index = rows < 0 ? 0 : count - 1;
    firstRow_ = first;
    selected_ = std::clamp(index, 0, count - 1);
    ShowSelection();
}

void PartnerItemChooser::Close()
{
    // kShown goes at once, so drawing and input stop here and kClosing only runs out its timer.
    // The view bit stays.
    flags_ = static_cast<std::uint8_t>((flags_ & ~(kShown | kConfirming | kOpening)) | kClosing);
    transitionTimer_ = 0;
    bagOwner_ = nullptr;
    partner_ = nullptr;
}

void PartnerItemChooser::Reset()
{
    flags_ = 0;
    list_.clear();
    // The panel lets go of the item before the temporary orb it may be showing is destroyed.
    // result_ is not touched and keeps its value until the next Open.
    abilities_.SetItem(nullptr);
    temporaryOrb_.reset();
    current_ = nullptr;
    bagOwner_ = nullptr;
    partner_ = nullptr;
    selected_ = firstRow_ = 0;
    transitionTimer_ = blinkTimer_ = 0;
    confirmTimers_[0] = confirmTimers_[1] = 0;
}

void PartnerItemChooser::Update(float seconds)
{
    // Opening does not hold back input: the check below asks only for kShown and both owners.
    if (flags_ & (kOpening | kClosing)) {
        transitionTimer_ += seconds;
        if (transitionTimer_ >= kTransitionSeconds) {
            if (flags_ & kClosing)
                flags_ &= static_cast<std::uint8_t>(~kShown);
            flags_ &= static_cast<std::uint8_t>(~(kOpening | kClosing));
        }
    }
    if (!(flags_ & kShown) || !bagOwner_ || !partner_)
        return;
    blinkTimer_ = std::fmod(blinkTimer_ + seconds, kBlinkSeconds);
    abilities_.SetActive(!(flags_ & kConfirming));
    abilities_.Update(seconds);

    // Each path through this block returns, so the selection cannot move while it waits for the
    // second press.
    if (flags_ & kConfirming) {
        confirmTimers_[0] = std::min(confirmTimers_[0] + seconds, kConfirmSeconds);
        confirmTimers_[1] = std::min(confirmTimers_[1] + seconds, kPartnerItemChooserDimSeconds);
        if (ui_.IsPressed(kPartnerItemChooserConfirm)) {
            ui_.PlaySE(SEConfirm);
            // Compares pointers. Confirming needs a non-empty list and null is never listed, so
            // without a current item the result is Chosen.
            result_ = GetSelectedItem() == current_ ? CurrentChosen : Chosen;
            Close();
        } else if (ui_.IsPressed(kPartnerItemChooserCancel)) {
            ui_.PlaySE(SECancel);
            flags_ &= static_cast<std::uint8_t>(~kConfirming);
        }
        return;
    }

    const bool any = !list_.empty();
    const auto moved = [&] {
        if (any)
            ui_.PlaySE(SECursor);
    };
    // While the menu button is held the directions browse the ability panel instead.
    const bool listKeys = !ui_.IsDown(kPartnerItemChooserMenuButton);
    // One chain, so an update carries out at most one action; directions come before the buttons.
    if (listKeys && ui_.IsRepeat(kPartnerItemChooserUp)) {
        Select(selected_ - 1);
        moved();
    } else if (listKeys && ui_.IsRepeat(kPartnerItemChooserDown)) {
        Select(selected_ + 1);
        moved();
    } else if (listKeys && ui_.IsRepeat(kPartnerItemChooserLeft)) {
        PageStep(-kVisibleRows);
        moved();
    } else if (listKeys && ui_.IsRepeat(kPartnerItemChooserRight)) {
        PageStep(kVisibleRows);
        moved();
    } else if (ui_.IsPressed(kPartnerItemChooserConfirm) && any) {
        flags_ |= kConfirming;
        confirmTimers_[0] = confirmTimers_[1] = 0;
        ui_.PlaySE(SEConfirm);
    } else if (ui_.IsPressed(kTidyButton)) {
        // Storage is sorted even while the bag is shown.
        if (StorageItemManager* storage = ItemStorage())
            storage->SortStacks();
        const std::int32_t keep = selected_;
        // The list was copied from the old stack order and has to be rebuilt. The cursor keeps its
        // index, not its item, so another item may be under it afterwards.
        BuildList();
        // Without the clamp, an index past a shortened list would wrap to the first row.
        Select(std::min(keep, std::max<std::int32_t>(0, static_cast<std::int32_t>(list_.size()) - 1)));
        ui_.PlaySE(SEConfirm);
    } else if (ui_.IsPressed(kViewButton) && mode_ == kAccessoryMode) {
        flags_ ^= kStorageView;
        BuildList();
        firstRow_ = 0;
        Select(0);
        SetColours((flags_ & kStorageView) != 0);
        ui_.PlaySE(SEConfirm);
    } else if (ui_.IsPressed(kPartnerItemChooserCancel)) {
        ui_.PlaySE(SECancel);
        result_ = Cancelled;
        Close();
    }
}

void PartnerItemChooser::Draw(float alpha) const
{
    if (!(flags_ & kShown) || !ui_.drawer)
        return;
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    const float white[4] = {1, 1, 1, alpha};
    drawer.SetColor(white);
    DrawFrame(MenuSheet::WindowBack, drawer, sheet, kPartnerItemChooserWindowX, 40, kPartnerItemChooserWindowW, 620);
    DrawFrame(MenuSheet::WindowFrame, drawer, sheet, kPartnerItemChooserWindowX, 40, kPartnerItemChooserWindowW, 620);
    if (UiFont* font = ui_.Font(0))
        DrawPlainText(*font, mode_ == kAccessoryMode ? "アクセサリーをへんこうします" : "スキルをへんこうします", kTitleX,
                      kPartnerItemChooserTitleY, white, 2);

    const std::int32_t count = static_cast<std::int32_t>(list_.size());
    // The stored alpha of the tint is replaced by the window's, so the rows fade with the rest.
    const float colour[4] = {colours_[0][0], colours_[0][1], colours_[0][2], alpha};
    for (std::int32_t row = 0; row < kVisibleRows && firstRow_ + row < count; ++row) {
        const IItemImpl* item = list_[static_cast<std::size_t>(firstRow_ + row)];
        const float y = kPartnerItemChooserListY + kPartnerItemChooserRowStep * static_cast<float>(row);
        if (firstRow_ + row == selected_) {
            // The cursor bar blinks over 0.8 s.
            const float pulse = 0.75f + 0.25f * std::cos(blinkTimer_ / kBlinkSeconds * 6.2831853f);
            // pulse goes from 1 at the start of a cycle to 0.5 at 0.4 s and back, so the bar's
            // alpha swings between 0.3 and 0.15 of the window's.
            const float bar[4] = {1, 1, 1, alpha * 0.3f * pulse};
            const KaRectF rect{kPartnerItemChooserListX, y, kPartnerItemChooserListX + kPartnerItemChooserListW, y + 48};
            drawer.FillRect(bar, &rect);
            drawer.SetColor(white);
        }
        DrawPartnerItemPanel(ui_, item, kPartnerItemChooserListX, y, colour, item == current_);
    }
    abilities_.Draw(white);
    ItemDetailPanel detail;
    detail.item = GetSelectedItem();
    std::copy(colours_[1], colours_[1] + 3, detail.tint);
    if (detail.item)
        DrawItemDetails(ui_, detail, white);
    if (UiFont* font = ui_.Font(1)) {
        DrawPlainText(*font, "アイテム整頓", 672, 550, white, 2);
        // The label names the view the button switches to, not the one on screen.
        if (mode_ == kAccessoryMode)
            DrawPlainText(*font, (flags_ & kStorageView) ? "もちもの表示" : "そうこ表示", 672, 588, white, 2);
        DrawPlainText(*font, "キャンセル", 672, 626, white, 2);
    }
}
