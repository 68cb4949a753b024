/*
 * Moves items between the leader's inventory and storage, and shows what containers hold. Open
 * starts at a three-way choice, and Update then runs whichever view view_ names; dialog answers
 * are read in UpdateTransition, which moves view_ on. In the list view, side_, page_ and path_
 * decide what BuildList gathers into storageList_ or itemList_. A rebuild leaves cursor_ as it
 * was, so Select or RestoreSelection has to follow to bring the cursor, the scroll position and
 * the side panels back in line. The lists hold plain pointers to items that belong to the
 * inventory, storage or a container.
 */
#include "ui/menus/StorageMenu.h"

#include "app/GameSetting.h"
#include "dungeon/DungeonGuide.h"
#include "game/actors/CActor.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"
#include "items/StorageItemManager.h"
#include "items/kinds/CSukimaImpl.h"
#include "ui/DungeonMenuController.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "ui/ItemPanelParts.h"
#include "ui/ItemPanels.h"
#include "ui/MenuDrawing.h"
#include "ui/MenuMakers.h"
#include "ui/menus/ChoiceAnswers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kStorageMenuButtonUp = 0, kStorageMenuButtonRight = 1, kStorageMenuButtonDown = 2, kStorageMenuButtonLeft = 3, kButtonHold = 4;
constexpr std::int32_t kStorageMenuButtonConfirm = 5, kStorageMenuButtonCancel = 6, kButtonSide = 7, kButtonPageBack = 8;
constexpr std::int32_t kButtonPageForward = 9, kButtonTidy = 10, kButtonRename = 11;
constexpr std::int32_t kLeaveFromList = 14;

constexpr float kStorageMenuPulseSeconds = 0.8f;
constexpr float kPopupOpenSeconds = 0.125f;
constexpr float kStorageMenuDimSeconds = 0.02f;

constexpr const char* kAnswers[] = {"あずける", "ひきだす", "全部あずける"};

bool IsPartnerOrb(const IItemImpl* item)
{
    // Partner orbs are kept out of the storage list and the carried category pages; page 0 of the
    // carried list copies the inventory whole and still shows them.
    return item && item->GetCategory() == Orb && item->GetKind() >= StorageMenu::kFirstPartnerOrb;
}

bool StorageMenuIsContainer(const IItemImpl* item) { return item && item->GetCategory() == Sukima; }

// The own list's order on a category page: equipped first, then category, identified before
// unidentified, then kind.
bool OwnPageBefore(const IItemImpl* a, const IItemImpl* b)
{
    // Each key is compared only when the ones before it tie. A full tie returns false for both
    // orders, as a sort comparison must, and the stable sort then keeps the carried order.
    const bool ea = a->HasStatus(kItemEquipped), eb = b->HasStatus(kItemEquipped);
    if (ea != eb)
        return ea;
    if (a->GetCategory() != b->GetCategory())
        return a->GetCategory() < b->GetCategory();
    const bool ua = a->IsUnidentified(), ub = b->IsUnidentified();
    if (ua != ub)
        return !ua;
    return a->GetKind() < b->GetKind();
}

} // namespace

StorageMenu::StorageMenu(const UiServices& ui, CActionManager&, DungeonMenuController& menus)
    : ui_(ui), menus_(menus), abilities_(ui), names_(ui)
{
    abilities_.SetActive(false);
}

// Drops the state of an earlier visit when the leader changes, including the lists and the
// container path, whose pointers may belong to the former leader's items. The high four bits of
// flags_ are kept.
void StorageMenu::SetActor(CActor* leader)
{
    flags_ &= 0xF0;
    leader_ = leader;
    side_ = SideStorage;
    cursor_ = storageTop_ = ownTop_ = 0;
    view_ = ViewChoice;
    choices_.cursor = 0;
    popupCursor_ = popupSize_ = 0;
    itemList_.clear();
    path_.clear();
    pagePulse_ = popupTimer_ = dimTimer_ = 0;
}

// Resets to the choice view while keeping what the cursor memory needs. It is also called again
// with the current side when the player refuses to deposit everything.
void StorageMenu::Open(std::int32_t argument)
{
    Menu::Open(argument);
    const GameSetting* setting = ui_.setting;
    // Without settings both options count as on. With the memory turned off the stored cursors and
    // tops are zeroed, so old positions don't return if it is turned on later.
    if (!setting || setting->RemindSelect) {
        flags_ |= FlagCursorMemory;
    } else {
        flags_ &= static_cast<std::uint8_t>(~FlagCursorMemory);
        rememberedCursor_.fill(0);
        rememberedTop_.fill(0);
    }
    const bool showContents = !setting || setting->ShowSukimaList;
    // Replaces just the contents bit: it is cleared first, then set again if wanted, and the other
    // bits pass through.
    flags_ = static_cast<std::uint8_t>((flags_ & ~FlagShowContents) | (showContents ? FlagShowContents : 0));
    path_.clear();
    flags_ &= 0xF0;
    view_ = ViewChoice;
    // Provisional: UpdateChoice sets the side again when the player picks one of the first two
    // answers.
    side_ = static_cast<std::uint8_t>(argument);
    page_ = 0;
    pagePulse_ = popupTimer_ = dimTimer_ = 0;
    popupCursor_ = popupSize_ = 0;
    // Both panel pointers are cleared because no list has been built yet and the former selection
    // may be gone.
    detail_.item = nullptr;
    contents_ = nullptr;
    abilities_.SetActive(false);
    abilities_.Reset();
    choices_.Clear();
    for (const char* answer : kAnswers)
        choices_.AddAnswer(answer);
    choices_.SetCursor(0);
    ui_.DisableKeys();
    if (ui_.guide)
        ui_.guide->Hide();
}

void StorageMenu::Close()
{
    Menu::Close();
    // Inside a container cursor_ and page_ describe the container's list, so saving them would
    // overwrite the place remembered for the outer list.
    if (side_ != SideContainer && path_.empty() && CursorMemory())
        RememberSelection(side_);
    // The panel can be toggled by keys during the visit; writing the flag back lets the next Open
    // start from the same choice.
    if (ui_.setting)
        ui_.setting->ShowSukimaList = (flags_ & FlagShowContents) != 0;
}

// Stores the page per side (0 for storage, 1 for carried) and the cursor and scroll top per side
// and page, so each category page has its own place to return to.
void StorageMenu::RememberSelection(std::uint8_t side)
{
    rememberedPage_[side == SideStorage ? 0 : 1] = page_;
    rememberedCursor_[Slot(side, page_)] = cursor_;
    rememberedTop_[Slot(side, page_)] = side == SideStorage ? storageTop_ : ownTop_;
}

bool StorageMenu::UpdateTransition(float seconds)
{
    // The base transition runs first and its result is held back, since an acknowledged message
    // below makes this call return false even when the base still reports the menu as shown.
    const bool shown = Menu::UpdateTransition(seconds);
    bool acknowledged = false;
    if (view_ == ViewDepositAllQuestion && menus_.IsDialogShown()) {
        const std::int32_t result = menus_.GetDialogResult();
        if (result == DialogWindow::Confirmed) {
            // Only the view changes here; the deposit itself happens in the next Update, under
            // ViewDepositAll.
            view_ = ViewDepositAll;
            menus_.CloseDialog();
        } else if (result == DialogWindow::Cancelled) {
            menus_.CloseDialog();
            // A refusal restarts the menu at the three answers instead of returning to the state
            // before the question.
            Open(side_);
        }
    } else if (view_ == ViewMessage && menus_.IsDialogShown() && menus_.GetDialogResult() == DialogWindow::Confirmed) {
        menus_.CloseDialog();
        view_ = ViewLeave;
        acknowledged = true;
    }
    // The lists are emptied as the menu goes away, so they hold no item pointers between visits.
    if (!shown || acknowledged) {
        itemList_.clear();
        storageList_.clear();
        return false;
    }
    return shown;
}

// Runs one step of the current view. The question and message views fall to the default and wait,
// because UpdateTransition is what moves them on.
std::int32_t StorageMenu::Update(float seconds)
{
    switch (view_) {
    case ViewChoice: return UpdateChoice(seconds);
    case ViewList: return UpdateList(seconds);
    case ViewName:
        if (!names_.Update())
            view_ = ViewList;
        return kStay;
    case ViewDepositAll:
        // Runs a single time per confirmation: ShowMessage switches to ViewMessage, so the next
        // Update no longer reaches this case.
        if (leader_)
            InventoryOf(*leader_).ReturnToStorage();
        ShowMessage(kDepositAllDone);
        return kStay;
    case ViewLeave: return kLeave;
    default: return kStay;
    }
}

// Works in two stages: keys are read until the Decided flag is set, then the method waits for
// IsDecided before it acts on the cursor.
std::int32_t StorageMenu::UpdateChoice(float seconds)
{
    choices_.Update(seconds);
    if (!(choices_.flags & ChoiceBox::Decided))
        return AnswerChoiceKeys(ui_, choices_, SEConfirm) ? kLeave : kStay;
    if (!choices_.IsDecided())
        return kStay;
    switch (choices_.cursor) {
    case 0:
    case 1:
        view_ = ViewList;
        // The first answer deposits, so it lists what is carried; the second withdraws, so it
        // lists storage.
        side_ = choices_.cursor == 0 ? SideOwn : SideStorage;
        if (CursorMemory())
            page_ = rememberedPage_[side_ == SideStorage ? 0 : 1];
        // The list has to exist before the selection is restored, because Select checks the
        // remembered row against ListSize.
        BuildList();
        RestoreSelection();
        break;
    default:
        view_ = ViewDepositAllQuestion;
        menus_.ShowDialog(DialogWindow::YesNo, kDepositAllQuestion);
        break;
    }
    return kStay;
}

std::int32_t StorageMenu::UpdateList(float seconds)
{
    // The pulse timer wraps instead of stopping: 0.79 s plus a 0.02 s step gives 0.81 s, which
    // becomes 0.01 s, so the tab animation repeats every 0.8 s.
    pagePulse_ = std::fmod(pagePulse_ + seconds, kStorageMenuPulseSeconds);
    abilities_.Update(seconds);
    const bool holding = ui_.IsDown(kButtonHold);
    const bool empty = ListSize() == 0;
    // A popup size above 0 means the popup is open. It then takes all the keys, and the return at
    // the end of the block keeps the list beneath from moving.
    if (popupSize_ > 0) {
        popupTimer_ = std::min(popupTimer_ + seconds, kPopupOpenSeconds);
        dimTimer_ = std::min(dimTimer_ + seconds, kStorageMenuDimSeconds);
        // With the hold button down, up and down leave the popup cursor alone, since that
        // combination browses the abilities.
        if (ui_.IsRepeat(kStorageMenuButtonUp) && !holding) {
            popupCursor_ = static_cast<std::uint8_t>(popupCursor_ == 0 ? popupSize_ - 1 : popupCursor_ - 1);
            popupTimer_ = 0;
            ui_.PlaySE(SECursor);
        } else if (ui_.IsRepeat(kStorageMenuButtonDown) && !holding) {
            popupCursor_ = static_cast<std::uint8_t>(popupCursor_ + 1 >= popupSize_ ? 0 : popupCursor_ + 1);
            popupTimer_ = 0;
            ui_.PlaySE(SECursor);
        } else if (ui_.IsPressed(kStorageMenuButtonConfirm)) {
            ui_.PlaySE(SEConfirm);
            RunCommand();
        } else if (ui_.IsPressed(kStorageMenuButtonCancel)) {
            // Closes the popup but stays in the list; the abilities are switched off and reset
            // with it, as they were switched on when it opened.
            popupCursor_ = popupSize_ = 0;
            abilities_.SetActive(false);
            abilities_.Reset();
            ui_.PlaySE(SECancel);
        }
        ToggleContentsPanel();
        return kStay;
    }
    if (ui_.IsRepeat(kStorageMenuButtonUp)) {
        if (!empty)
            Select(cursor_ - 1);
        ui_.PlaySE(SECursor);
    } else if (ui_.IsRepeat(kStorageMenuButtonDown)) {
        if (!empty)
            Select(cursor_ + 1);
        ui_.PlaySE(SECursor);
    } else if (ui_.IsRepeat(kStorageMenuButtonLeft)) {
        if (!empty) {
            ScrollPage(-kRows);
            ui_.PlaySE(SECursor);
        }
    } else if (ui_.IsRepeat(kStorageMenuButtonRight)) {
        if (!empty) {
            ScrollPage(kRows);
            ui_.PlaySE(SECursor);
        }
    } else if (ui_.IsRepeat(kButtonPageBack) && !holding && side_ != SideContainer) {
        // Page keys are ignored while the hold button is down, because hold with page forward
        // toggles the contents panel, and in a container, which has no category pages.
        ChangePage(-1);
    } else if (ui_.IsRepeat(kButtonPageForward) && !holding && side_ != SideContainer) {
        ChangePage(1);
    } else if (ui_.IsPressed(kStorageMenuButtonConfirm)) {
        if (!empty) {
            // Saved before the command runs, because the rebuild after a withdrawal restores from
            // the memory and should land near the same stack.
            if (side_ == SideStorage && path_.empty() && CursorMemory())
                RememberSelection(SideStorage);
            // A false result means no command applies to the item, so no popup opens and the
            // cancel sound answers the press.
            if (BuildPopup()) {
                popupCursor_ = 0;
                dimTimer_ = 0;
                abilities_.SetActive(true); // holding the multi button browses the abilities
                ui_.PlaySE(SEConfirm);
            } else {
                ui_.PlaySE(SECancel);
            }
        }
    } else if (ui_.IsPressed(kButtonRename)) {
        Rename();
    } else if (ui_.IsPressed(kButtonTidy)) {
        if (side_ == SideOwn && path_.empty())
            Tidy();
    } else if (ui_.IsPressed(kButtonSide)) {
        SwitchSide();
    } else if (ui_.IsPressed(kStorageMenuButtonCancel)) {
        ui_.PlaySE(SECancel);
        // At the outer list cancel ends the menu with its own result code; inside a container it
        // goes back to the list the container was opened from.
        if (path_.empty())
            return kLeaveFromList;
        LeaveContainer();
    }
    ToggleContentsPanel();
    return kStay;
}

// Accepts the two buttons in either order: one held while the other is pressed. The view test
// matters because a key handled earlier in the same update may have opened the name view or a
// message.
void StorageMenu::ToggleContentsPanel()
{
    // The chord works with the command popup open too: the popup reads neither button as a chord.
    if (view_ == ViewList && StorageMenuIsContainer(SelectedItem()) &&
        ((ui_.IsDown(kButtonHold) && ui_.IsPressed(kButtonPageForward)) ||
         (ui_.IsDown(kButtonPageForward) && ui_.IsPressed(kButtonHold)))) {
        flags_ ^= FlagShowContents;
        ui_.PlaySE(SEConfirm);
    }
}

// Moves by step through the pages in a ring. The place on the old page is saved first, since Slot
// depends on page_ and would point at the new page afterwards.
void StorageMenu::ChangePage(std::int32_t step)
{
    if (CursorMemory() && side_ != SideContainer && path_.empty()) {
        rememberedCursor_[Slot(side_, page_)] = cursor_;
        rememberedTop_[Slot(side_, page_)] = ListTop();
    }
    // Adding kPages before the remainder keeps the value from going negative: a step of -1 from
    // page 0 gives kPages - 1, the last page.
    page_ = static_cast<std::uint8_t>((page_ + kPages + step) % kPages);
    BuildList();
    RestoreSelection();
    pagePulse_ = 0;
    ui_.PlaySE(SECursor);
}

// Swaps storage and carried lists. With cursor memory each side keeps its own page; without it the
// entered side starts at page 0. In a container the side stays and the list is just rebuilt.
void StorageMenu::SwitchSide()
{
    if (side_ != SideContainer) {
        const std::uint8_t entered = side_ == SideStorage ? SideOwn : SideStorage;
        if (CursorMemory()) {
            // The page of the side being left is saved before page_ is overwritten with that of
            // the side being entered.
            rememberedPage_[side_ == SideStorage ? 0 : 1] = page_;
            page_ = rememberedPage_[entered == SideStorage ? 0 : 1];
        } else {
            page_ = 0;
        }
        side_ = entered;
    }
    BuildList();
    RestoreSelection();
    ui_.PlaySE(SEConfirm);
}

void StorageMenu::Rename()
{
    // An item has to allow naming and also be an amulet or a container; for anything else the key
    // does nothing, without a sound.
    IItemImpl* item = SelectedItem();
    if (!item || !item->CanBeNamed() || (item->GetCategory() != Amulet && item->GetCategory() != Sukima))
        return;
    ui_.PlaySE(SEConfirm);
    view_ = ViewName;
    const CDungeonItemManager* registry = ItemRegistry();
    // Control passes to the name entry until its Update returns false, which puts the view back to
    // the list. A missing registry is passed on as a null name tree.
    names_.Open(leader_, progress_, item, registry ? &registry->NameTree() : nullptr);
}

void StorageMenu::Tidy()
{
    // Collecting money can change the inventory, so the list is rebuilt at once. Select then
    // checks the old cursor: row 9 in a list that has shrunk to nine entries wraps to row 0.
    if (leader_)
        InventoryOf(*leader_).CollectMoney();
    BuildList();
    Select(cursor_);
    ui_.PlaySE(SEConfirm);
}

// On the storage side this counts stacks, not single items; the carried and container lists share
// itemList_.
std::int32_t StorageMenu::ListSize() const
{
    return static_cast<std::int32_t>(side_ == SideStorage ? storageList_.size() : itemList_.size());
}

IItemImpl* StorageMenu::SelectedItem() const
{
    // Covers the empty list as well as a cursor left past the end by a rebuild, so callers have to
    // expect null.
    if (cursor_ >= ListSize())
        return nullptr;
    return side_ == SideStorage ? storageList_[cursor_]->item : itemList_[cursor_];
}

// Empties both lists and fills the one the side uses, so nothing stale is left in the other. It
// also closes the popup, whose commands were chosen for the former selection.
void StorageMenu::BuildList()
{
    itemList_.clear();
    storageList_.clear();
    popupCursor_ = popupSize_ = 0;
    switch (side_) {
    case SideStorage: BuildStorageList(); break;
    case SideOwn: BuildOwnList(); break;
    default: BuildContainerList(); break;
    }
}

void StorageMenu::BuildStorageList()
{
    StorageItemManager* storage = ItemStorage();
    if (!storage)
        return;
    // Sorting comes before the reads below, which address stacks by index and would skip or repeat
    // some if the order changed midway.
    storage->SortStacks();
    // Page 0 passes -1 in place of a category, and the other pages are one ahead of theirs: page 3
    // asks for category 2.
    const std::int32_t category = page_ == 0 ? -1 : page_ - 1;
    const std::int32_t count = storage->CountStacks(category);
    // Skipped entries make storageList_ shorter than count, so a row number is an index into
    // storageList_ and not into the storage itself.
    for (std::int32_t i = 0; i < count; ++i)
        if (StorageDatum* datum = storage->GetDatum(i, category); datum && !IsPartnerOrb(datum->item))
            storageList_.push_back(datum);
}

void StorageMenu::BuildOwnList()
{
    if (!leader_)
        return;
    const std::vector<IItemImpl*>& carried = InventoryOf(*leader_).Items();
    // Page 0 shows the inventory in its own order, with neither the sort nor the contents of
    // containers.
    if (page_ == 0) {
        itemList_ = carried;
        return;
    }
    const std::int32_t category = page_ - 1;
    const auto take = [&](IItemImpl* item) {
        if (item && item->GetCategory() == category && !IsPartnerOrb(item))
            itemList_.push_back(item);
    };
    // A category page also looks one level into carried containers, so an item inside one is
    // listed beside those carried loose. Containers within containers are not opened.
    for (IItemImpl* item : carried) {
        take(item);
        if (const std::vector<IItemImpl*>* contents = StorageMenuIsContainer(item) ? item->Contents() : nullptr)
            for (IItemImpl* content : *contents)
                take(content);
    }
    std::stable_sort(itemList_.begin(), itemList_.end(), OwnPageBefore);
}

void StorageMenu::BuildContainerList()
{
    // An empty path or a null container leaves the list empty, which the drawing and Select both
    // handle.
    IItemImpl* container = path_.empty() ? nullptr : path_.back().item;
    if (!container)
        return;
    if (container->GetKind() != CSukimaImpl::SpareSukima) {
        if (const std::vector<IItemImpl*>* contents = container->Contents())
            itemList_ = *contents;
        return;
    }
    // The spare container shows what the containers carried by the leader hold.
    if (!leader_)
        return;
    // The spare container itself is skipped, so its own contents are not mixed into those of the
    // others. The lists are joined in carried order, without sorting.
    for (IItemImpl* item : InventoryOf(*leader_).Items())
        if (item != container && StorageMenuIsContainer(item))
            if (const std::vector<IItemImpl*>* contents = item->Contents())
                itemList_.insert(itemList_.end(), contents->begin(), contents->end());
}

// Moves the cursor, wrapping at both ends: -1 goes to the last row and n to the first. The window
// then scrolls just far enough to keep the cursor in view, and the panels are refreshed. An empty
// list puts cursor and top at 0.
void StorageMenu::Select(std::int32_t index)
{
    const std::int32_t n = ListSize();
    std::uint16_t& top = ListTop();
    if (n == 0) {
        cursor_ = top = 0;
        ShowSelection();
        return;
    }
    if (index < 0)
        index = n - 1;
    else if (index >= n)
        index = 0;
    cursor_ = static_cast<std::uint16_t>(index);
    std::int32_t t = top;
    // With eight rows shown and 20 entries, going from row 7 to 8 moves the top from 0 to 1, and
    // wrapping up from row 0 to 19 moves it to 12.
    if (n > kRows) {
        if (index < t)
            t = index;
        else if (index >= t + kRows)
            t = index - (kRows - 1);
        // Needed after the list shrinks: a top of 12 with 19 entries left would show an empty last
        // row, so it is pulled back to 11.
        if (t > n - kRows)
            t = n - kRows;
    } else {
        t = 0;
    }
    top = static_cast<std::uint16_t>(t);
    ShowSelection();
}

// Scrolls a page without wrapping, keeping the cursor's place in the window where it can. With
// eight rows and 20 entries, top 0 and cursor 3 go to 8 and 11, then to 12 and 15, and a further
// press puts the cursor on 19. Upwards it stops at the top in the same way, then goes to row 0.
void StorageMenu::ScrollPage(std::int32_t delta)
{
    const std::int32_t n = ListSize();
    std::uint16_t& top = ListTop();
    if (n == 0) {
        cursor_ = top = 0;
        ShowSelection();
        return;
    }
    // The highest top that still fills the window. For a list that fits it is 0, so a page step
    // goes straight to the first or last entry.
    const std::int32_t last = n > kRows ? n - kRows : 0;
    std::int32_t t = top, c = cursor_;
    if (t + delta < 0) {
        c = t > 0 ? c - t : 0;
        t = 0;
    } else if (t + delta <= last) {
        c += delta;
        t += delta;
    } else if (t < last) {
        // Less than a full page remains, so cursor and top move by the same shorter distance.
        c += last - t;
        t = last;
    } else {
        c = n - 1;
        t = last;
    }
    cursor_ = static_cast<std::uint16_t>(std::clamp(c, 0, n - 1));
    top = static_cast<std::uint16_t>(t);
    ShowSelection();
}

// Keeps the ability panel, the detail panel and the contents panel on one item. contents_ is set
// for containers alone, which is how DrawList knows the panels can be switched.
void StorageMenu::ShowSelection()
{
    IItemImpl* item = SelectedItem();
    abilities_.SetItem(item);
    detail_.item = item;
    contents_ = StorageMenuIsContainer(item) ? item : nullptr;
}

void StorageMenu::RestoreSelection()
{
    if (!CursorMemory()) {
        // Without memory both tops go to 0, so the other side also starts from its first row.
        storageTop_ = ownTop_ = 0;
        Select(0);
        return;
    }
    const std::uint8_t page = side_ == SideContainer ? 0 : page_;
    const std::size_t slot = Slot(side_, page);
    // The top is set before Select, which changes it only where the cursor would be out of view.
    // Select also deals with a remembered row that no longer exists by going to row 0.
    ListTop() = rememberedTop_[slot];
    Select(rememberedCursor_[slot]);
}

// Collects the commands that apply to the selection, in the order they are shown, and returns
// whether there are any. It resets the opening animation as well.
bool StorageMenu::BuildPopup()
{
    popupCursor_ = popupSize_ = 0;
    popupTimer_ = 0;
    IItemImpl* item = SelectedItem();
    if (!item)
        return false;
    const auto add = [this](std::uint8_t command) { popup_[popupSize_++] = command; };
    // An unpaid item gets neither deposit nor withdraw, though an unpaid container can still be
    // looked into.
    if (!item->IsUnpaid()) {
        const eItemHolder holder = item->GetHolderKind();
        if (holder == eItemHolder::Sukima || holder == eItemHolder::StorageSukima) {
            // The cast relies on the holder kind just tested, which says that the holder is a
            // container item.
            const auto* container = static_cast<const IItemImpl*>(item->GetHolder());
            // If the container's kind doesn't allow retrieval, its contents get no popup at all.
            if (!container || !SukimaKindCanRetrieve(container))
                return false;
            // Goes by where the container is, since side_ says just that a container is open:
            // contents of a carried one can be deposited, those of a stored one withdrawn.
            add(holder == eItemHolder::Sukima ? CommandDeposit : CommandWithdraw);
        } else {
            add(side_ == SideStorage ? CommandWithdraw : CommandDeposit);
        }
    }
    // Offered from the outer lists alone, so path_ never holds more than one record.
    if (path_.empty() && StorageMenuIsContainer(item))
        add(CommandLookInside);
    return popupSize_ > 0;
}

// Carries out the command under the popup cursor. Moving an item rebuilds the list, which closes
// the popup; a refusal shows a message, and the visit ends once that is confirmed.
void StorageMenu::RunCommand()
{
    IItemImpl* item = SelectedItem();
    if (!item || popupCursor_ >= popupSize_)
        return;
    switch (popup_[popupCursor_]) {
    case CommandLookInside: EnterContainer(); break;
    case CommandDeposit:
        if (Deposit(item)) {
            BuildList();
            RestoreSelection();
        }
        break;
    case CommandWithdraw:
        if (leader_ && InventoryOf(*leader_).Count() >= kCarryLimit) {
            ShowMessage(kCarryFull);
            break;
        }
        Withdraw(item);
        break;
    default: break;
    }
}

// Returns whether the item went into storage; the caller rebuilds the list only then. The tests
// run left to right, so AddItem is reached only with an item that is paid for and a storage that
// exists.
bool StorageMenu::Deposit(IItemImpl* item)
{
    StorageItemManager* storage = ItemStorage();
    // Storage refuses before anything moves: the item stays carried and the visit ends.
    if (!item || item->IsUnpaid() || !storage || !storage->AddItem(item)) {
        ShowMessage(kStorageFull);
        return false;
    }
    return true;
}

void StorageMenu::Withdraw(IItemImpl* item)
{
    StorageItemManager* storage = ItemStorage();
    if (!leader_ || !storage)
        return;
    CInventory& inventory = InventoryOf(*leader_);
    // Checked before TakeOut, so an item is not removed from storage when there is no room to
    // carry it.
    if (inventory.Count() >= kCarryLimit) {
        ShowMessage(kCarryFull);
        return;
    }
    // The pointer that TakeOut returns is the one to carry on with; null means nothing came out.
    // Detaching comes before Add so that the old holder is let go before the inventory takes the
    // item.
    if (IItemImpl* taken = storage->TakeOut(item)) {
        taken->DetachFromHolder();
        inventory.Add(taken);
    }
    // Rebuilt even when nothing was taken, because storageList_ points at stacks the storage may
    // have changed.
    BuildList();
    RestoreSelection();
}

void StorageMenu::EnterContainer()
{
    IItemImpl* container = SelectedItem();
    // Recorded before side_ and page_ change, because ListTop follows the side and would give the
    // container's scroll position afterwards. The cursor row isn't kept; LeaveContainer finds the
    // container again.
    path_.push_back({side_, page_, CommandLookInside, ListTop(), container});
    side_ = SideContainer;
    page_ = 0;
    BuildList();
    RestoreSelection();
}

void StorageMenu::LeaveContainer()
{
    // Copied, not referenced, because pop_back destroys the element that the lines below still
    // read.
    const PathRecord record = path_.back();
    path_.pop_back();
    side_ = record.side;
    page_ = record.page;
    // Has to come after side_ is restored, so that the top is written for the outer list.
    ListTop() = record.top;
    BuildList();
    // The container is looked up by pointer because the rebuilt list may have it on another row.
    // If it is no longer listed, the cursor goes to row 0.
    std::int32_t index = 0;
    if (side_ == SideStorage) {
        const auto found = std::find_if(storageList_.begin(), storageList_.end(),
                                        [&](const StorageDatum* datum) { return datum->item == record.item; });
        if (found != storageList_.end())
            index = static_cast<std::int32_t>(found - storageList_.begin());
    } else {
        const auto found = std::find(itemList_.begin(), itemList_.end(), record.item);
        if (found != itemList_.end())
            index = static_cast<std::int32_t>(found - itemList_.begin());
    }
    Select(index);
}

// Any message ends the visit: Update idles in ViewMessage until UpdateTransition sees the notice
// confirmed and moves on to ViewLeave.
void StorageMenu::ShowMessage(const char* text)
{
    view_ = ViewMessage;
    menus_.ShowDialog(DialogWindow::Notice, text);
}

// ---- Drawing ----

namespace {

// Colour channels written as bytes over 255: 0.945098 is 241/255 and 0.3058824 is 78/255.
constexpr float kCursorBar[3] = {0.945098f, 1, 0.3058824f};
constexpr float kStorageTint[3] = {0.6392157f, 0.9607844f, 0.5254902f};
constexpr float kPathTint[3] = {0.9647059f, 1, 0.0705882f};
constexpr const float* kKeyLabel = kKeyLabelColour;
// The key column: pictures centred on x 641, labels from x 672, 37 pixels a key, ending at y 655.
constexpr float kKeyPictureCentre = 641, kKeyLabelX = kKeyLabelTextX, kKeyStep = 37, kKeyColumnBottom = 655;
constexpr float kRowLeft = 40, kStorageMenuRowTop = 254, kStorageMenuRowStep = 54;

// The popup commands' pictures on the UI sheet.
KaRectF CommandPicture(std::uint8_t command)
{
    // Each picture is 104 by 28 on the sheet; the default case serves the withdraw command.
    switch (command) {
    case StorageMenu::CommandLookInside: return {104, 396, 208, 424};
    case StorageMenu::CommandDeposit: return {0, 396, 104, 424};
    default: return {0, 424, 104, 452};
    }
}

} // namespace

void StorageMenu::Draw()
{
    if (!ui_.drawer)
        return;
    switch (view_) {
    case ViewChoice: DrawChoiceAnswers(ui_, choices_); break;
    case ViewName: names_.Draw(); break;
    case ViewList: DrawList(); break;
    default: break; // the controller draws its dialog
    }
}

void StorageMenu::DrawList() const
{
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    const float white[4] = {1, 1, 1, progress_};
    // True for storage itself and for a container that lies in storage, so the side panels keep
    // the storage tint while the player looks inside one.
    const bool stored = side_ == SideStorage ||
                        (side_ == SideContainer && !path_.empty() && path_.back().item &&
                         path_.back().item->GetHolderKind() == eItemHolder::Storage);

    // The side tabs, the list's window and its tinted lower part.
    if (side_ != SideContainer)
        if (UiFont* font = ui_.Font(1)) {
            const float on[4] = {1, 1, 1, progress_}, off[4] = {0.5f, 0.5f, 0.5f, progress_};
            // Right of the page buttons, clear of the head-up display that stays in view.
            DrawPlainText(*font, "そうこ", 560, 134, side_ == SideStorage ? on : off, 2);
            DrawPlainText(*font, "もちもの", 670, 134, side_ == SideOwn ? on : off, 2);
        }
    drawer.SetColor(white);
    DrawFrame(MenuSheet::WindowBack, drawer, sheet, 27, 240, 552, 446);
    DrawFrame(MenuSheet::WindowFrame, drawer, sheet, 27, 240, 552, 446);
    if (side_ == SideStorage || !path_.empty()) {
        const float* tint = path_.empty() ? kStorageTint : kPathTint;
        const float colour[4] = {tint[0], tint[1], tint[2], 1};
        drawer.SetColor(colour);
        DrawFrame(MenuSheet::Row, drawer, sheet, 27, 686 - 40, 552, 40, true);
    }

    const std::int32_t n = ListSize();
    const std::int32_t top = side_ == SideStorage ? storageTop_ : ownTop_;
    if (n > 0) {
        // Select and ScrollPage keep the cursor within the window, so this is a row on screen. Row
        // 2 puts the bar at y 253 + 108 = 361, down to 415.
        const float r = static_cast<float>(cursor_ - top);
        const float colour[4] = {kCursorBar[0], kCursorBar[1], kCursorBar[2], progress_};
        const KaRectF bar{39, 253 + kStorageMenuRowStep * r, 567, 307 + kStorageMenuRowStep * r};
        drawer.FillRect(colour, &bar);
    }

    if (!path_.empty() && side_ == SideContainer) {
        if (UiFont* font = ui_.Font(1))
            DrawPlainText(*font, "このスキマをのぞいています", 130, 134, white, 2);
        if (stored) {
            const float colour[4] = {kStorageTint[0], kStorageTint[1], kStorageTint[2], 1};
            DrawItemPanel(ui_, path_.back().item, leader_, 120, 176, colour);
        } else {
            DrawItemPanel(ui_, path_.back().item, leader_, 120, 176, white);
        }
    }
    DrawPageTabs(progress_);
    DrawRows(progress_);
    if (popupSize_ > 0)
        DrawPopup(progress_);
    DrawKeyLabels(progress_);

    // Beside the list: a container's contents, or the detail panel of the selection.
    const float* panelTint = stored ? kStorageTint : nullptr;
    const float tint[4] = {panelTint ? panelTint[0] : 1, panelTint ? panelTint[1] : 1, panelTint ? panelTint[2] : 1,
                           panelTint ? 1 : progress_};
    // The contents panel and the ability and detail panels share the same place, so one or the
    // other is drawn. The label names what the key chord would switch to, not what is showing.
    if (contents_ && (flags_ & FlagShowContents)) {
        if (UiFont* font = ui_.Font(2)) {
            const float colour[4] = {kKeyLabel[0], kKeyLabel[1], kKeyLabel[2], progress_};
            DrawPlainText(*font, "せつめい表示", 576, 140, colour, 2);
        }
        DrawContentsPanel(ui_, contents_, leader_, tint);
    } else {
        if (contents_)
            if (UiFont* font = ui_.Font(2)) {
                const float colour[4] = {kKeyLabel[0], kKeyLabel[1], kKeyLabel[2], progress_};
                DrawPlainText(*font, "なかみ表示", 576, 140, colour, 2);
            }
        abilities_.Draw(tint);
        DrawItemDetails(ui_, detail_, tint);
    }
}

void StorageMenu::DrawPageTabs(float alpha) const
{
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    const float white[4] = {1, 1, 1, alpha};
    drawer.SetColor(white);
    // The current tab swells back to 1.28 over the pulse after each page change.
    const float h = pagePulse_ / kStorageMenuPulseSeconds;
    // The curve starts at 1.28, falls to 1.0 at half the pulse (16 * 0.25 * 0.25 = 1) and climbs
    // to 1.28 again at its end, so the wrap of pagePulse_ causes no jump.
    const float scale = 1.28f - 0.28f * 16 * h * h * (1 - h) * (1 - h);
    if (side_ == SideContainer) {
        // Tab 0 stands for page 0, so a category's tab is its number plus one.
        DrawCategoryTab(drawer, sheet, Sukima + 1, 52, scale);
        return;
    }
    for (std::int32_t t = 0; t < kPages; ++t)
        DrawCategoryTab(drawer, sheet, t, 52.0f + 66.0f * static_cast<float>(t), t == page_ ? scale : 1.0f);
    DrawTabSwitchKeys(drawer, sheet, ui_.Font(2), white);
}

void StorageMenu::DrawRows(float alpha) const
{
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    const std::int32_t n = ListSize();
    const std::int32_t top = side_ == SideStorage ? storageTop_ : ownTop_;
    const float u = dimTimer_ / kStorageMenuDimSeconds;
    // Fades the unselected rows to half brightness with a smooth start and end: u = 0.5 gives 1 -
    // 0.5 * 0.5 = 0.75, and u = 1 gives 0.5. The timer is capped in UpdateList, so u stays within
    // 0 to 1.
    const float dim = popupSize_ > 0 ? 1 - 0.5f * (3 - 2 * u) * u * u : 1;
    // Inside a container one row frame per place (eight for the spare one, which shows others).
    std::int32_t frames = kRows;
    // A container with five places gets five frames; one with more than fit is capped at the
    // visible rows. If the cast fails, the full set is drawn.
    if (side_ == SideContainer && !path_.empty())
        if (const auto* sukima = dynamic_cast<const CSukimaImpl*>(path_.back().item);
            sukima && sukima->GetKind() != CSukimaImpl::SpareSukima)
            frames = std::min(sukima->GetPlaces(), kRows);
    for (std::int32_t i = 0; i < kRows; ++i) {
        const float y = kStorageMenuRowTop + kStorageMenuRowStep * static_cast<float>(i);
        const float frame[4] = {1, 1, 1, alpha};
        drawer.SetColor(frame);
        if (i < frames)
            DrawFrame(MenuSheet::Row, drawer, sheet, kRowLeft - 1, y - 1, 528, kStorageMenuRowStep - 2, true);
        const std::int32_t index = top + i;
        // The loop goes on instead of ending, so the empty frames below a short list are still
        // drawn.
        if (index >= n)
            continue;
        // The selected row keeps full brightness while the popup dims the others.
        const float shade = index == cursor_ ? 1 : dim;
        const float colour[4] = {shade, shade, shade, alpha};
        if (side_ == SideStorage) {
            const StorageDatum* datum = storageList_[static_cast<std::size_t>(index)];
            DrawStorageItemPanel(ui_, datum->item, leader_, datum->count, kRowLeft, y, colour);
        } else {
            DrawItemPanel(ui_, itemList_[static_cast<std::size_t>(index)], leader_, kRowLeft, y, colour);
        }
    }
    if (n == 0)
        if (UiFont* font = ui_.Font(1)) {
            const float colour[4] = {1, 1, 1, alpha};
            DrawEmptyListText(*font, kRowLeft, kStorageMenuRowTop, colour);
        }
    // The test also keeps n - kRows above 0 for the division below. With 16 entries the thumb is
    // 216 of the 432 pixels high, and at top 8 it runs from y 470 to 686, the window's lower edge.
    if (n > kRows) {
        // The scroll bar: the shown eight as a share of the whole list.
        const float height = 8 * kStorageMenuRowStep;
        const float thumb = height * kRows / static_cast<float>(n);
        const float y = kStorageMenuRowTop + (height - thumb) * static_cast<float>(top) / static_cast<float>(n - kRows);
        const float colour[4] = {1, 1, 1, 0.6f * alpha};
        const KaRectF bar{570, y, 576, y + thumb};
        drawer.FillRect(colour, &bar);
    }
}

void StorageMenu::DrawPopup(float alpha) const
{
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    // Opens in 0.125 s, fast at first and slowing down: at half that time e is 0.5 and becomes 0.5
    // * 1.5 = 0.75. UpdateList zeroes the timer on each cursor move, so the window unrolls again
    // then.
    float e = std::min(8 * popupTimer_, 1.0f);
    e = e * (2 - e);
    const float white[4] = {1, 1, 1, alpha};
    drawer.SetColor(white);
    // 39 pixels a command plus 16 for the border, so two commands give 94. Just the window grows
    // with e; the bar and the pictures stand in place from the start.
    const float height = 39 * static_cast<float>(popupSize_) + 16;
    DrawFrame(MenuSheet::WindowBack, drawer, sheet, 650, 258, 130, height * e);
    DrawFrame(MenuSheet::WindowFrame, drawer, sheet, 650, 258, 130, height * e);
    const float bar[4] = {kCursorBar[0], kCursorBar[1], kCursorBar[2], alpha};
    const float y = 264 + 39 * static_cast<float>(popupCursor_);
    const KaRectF row{656, y, 774, y + 36};
    drawer.FillRect(bar, &row);
    drawer.SetColor(white);
    for (std::int32_t k = 0; k < popupSize_; ++k) {
        const KaRectF source = CommandPicture(popup_[static_cast<std::size_t>(k)]);
        const float w = source.right - source.left, h = source.bottom - source.top;
        const float top = 266 + 39 * static_cast<float>(k);
        // Centred on x 715, the middle of the 130-pixel window that starts at 650.
        DrawSprite(drawer, sheet, {715 - w / 2, top, 715 + w / 2, top + h}, source);
    }
}

void StorageMenu::DrawKeyLabels(float alpha) const
{
    UiFont* font = ui_.Font(2);
    if (!font)
        return;
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    const float on[4] = {kKeyLabel[0], kKeyLabel[1], kKeyLabel[2], alpha};
    // An open popup takes over the keys, so those it blocks are drawn as unavailable.
    const bool closed = popupSize_ == 0;
    const IItemImpl* item = SelectedItem();
    const bool nameable = closed && item && item->CanBeNamed();
    struct Key {
        const char* label;
        bool available;
        KaRectF picture;
    };
    const KaRectF& sideKey = MenuSheet::ButtonIcons[2];
    const KaRectF& cancelKey = MenuSheet::ButtonIcons[1];
    std::vector<Key> keys;
    if (side_ == SideStorage)
        keys = {{"アイテムきりかえ", true, MenuSheet::PageKeys}, {"名前へんこう", nameable, MenuSheet::RenameKey},
                {"もちもの表示", closed, sideKey}, {"キャンセル", true, cancelKey}};
    else if (side_ == SideOwn)
        keys = {{"アイテムきりかえ", true, MenuSheet::PageKeys}, {"名前へんこう", nameable, MenuSheet::RenameKey},
                {"アイテム整頓", closed, MenuSheet::TidyKey}, {"そうこ表示", closed, sideKey},
                {"キャンセル", true, cancelKey}};
    else
        keys = {{"名前へんこう", false, MenuSheet::RenameKey}, {"そうこ表示", false, sideKey},
                {"キャンセル", true, cancelKey}};
    // A column beside the list, its last key just above the counts; each label stands right of
    // its button's picture, a narrow picture centred on the wide ones.
    float top = kKeyColumnBottom - kKeyStep * static_cast<float>(keys.size());
    // The column grows upwards from its fixed bottom: five keys start at y 655 - 185 = 470, and
    // the last picture runs from 618 to 650 whatever the number of keys.
    for (const Key& key : keys) {
        const float width = key.picture.right - key.picture.left;
        const float left = kKeyPictureCentre - width / 2;
        DrawKeyLabel(drawer, sheet, font, key.picture, {left, top, left + width, top + 32}, key.label, kKeyLabelX,
                     top + 5, key.available, alpha);
        top += kKeyStep;
    }
    drawer.SetColor(on);
    // Storage shows the number of listed stacks alone, without a limit beside it.
    if (side_ == SideStorage) {
        DrawNumber(ListSize(), MenuSheet::SmallDigits, drawer, sheet, 744, 667, 10);
        return;
    }
    std::int32_t count = ListSize(), of = kCarryLimit;
    // Counts what the container itself holds instead of the listed rows, because the spare
    // container's list is gathered from others. Without a container both numbers are 0.
    if (side_ == SideContainer) {
        const IItemImpl* container = path_.empty() ? nullptr : path_.back().item;
        const std::vector<IItemImpl*>* contents = container ? container->Contents() : nullptr;
        count = contents ? static_cast<std::int32_t>(contents->size()) : 0;
        const auto* sukima = dynamic_cast<const CSukimaImpl*>(container);
        of = sukima ? sukima->GetPlaces() : 0;
    }
    DrawNumber(count, MenuSheet::MediumDigits, drawer, sheet, 711, 665, 12);
    DrawSprite(drawer, sheet, {723, 667, 735, 683}, MenuSheet::CountSlash);
    DrawNumber(of, MenuSheet::SmallDigits, drawer, sheet, 744, 667, 10);
}

std::unique_ptr<Menu> MakeStorageMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus)
{
    return std::make_unique<StorageMenu>(ui, actions, menus);
}
