/*
 * Turns the keys of a frame into moves through item lists, a command window and a path of
 * sub-lists. Update hands the frame to the keyboard or to Steps, which serves an open command
 * window first, then the underfoot view, then the list. Confirm opens the window or settles a
 * choice; a command that needs a second item pushes a record on the path, and cancelling pops it.
 * Changing mode or tab is followed by Rebuild and then a cursor placement, because the cursor is
 * an index into the rebuilt list. The item pointers held here are borrowed.
 */
#include "ui/menus/CInventoryMenu.h"

#include "app/GameSetting.h"
#include "dungeon/DungeonGuide.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"
#include "ui/MenuMakers.h"
#include "ui/menus/InventoryCommands.h"

#include <algorithm>

namespace {

constexpr std::int32_t kInventoryMenuUp = 0, kInventoryMenuRight = 1, kInventoryMenuDown = 2, kInventoryMenuLeft = 3, kInventoryMenuMulti = 4, kInventoryMenuConfirm = 5, kInventoryMenuCancel = 6;
constexpr std::int32_t kUnderfootButton = 7, kInventoryMenuPreviousTab = 8, kInventoryMenuNextTab = 9, kSortButton = 10, kRenameButton = 11;
// The low four bits: underfoot, multi-selection, issued and reopen. Open clears them, while the
// cursor-memory and contents bits (0x10 and 0x20) stay.
constexpr std::uint8_t kTransientFlags = 0x0F;

// Null answers false, so the cursor item of an empty list can be passed without a check.
bool InventoryMenuIsContainer(const IItemImpl* item) { return item && item->GetCategory() == Sukima; }

// Modes 0, 3, 4 and 5 page through tabs; elsewhere the tab keys fall through in Steps.
bool HasTabs(std::uint8_t mode) { return mode == 0 || (mode >= 3 && mode <= 5); }

} // namespace

CInventoryMenu::CInventoryMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus)
    : ui_(ui), actions_(actions), menus_(menus), abilities_(ui), keyboard_(ui)
{
    list_.reserve(CInventory::kMaxItems);
}

// Item pointers from the previous leader's lists, path and panels are dropped here. The remembered
// tab and the cursor memories are left alone, so they carry over to the next opening.
void CInventoryMenu::SetActor(CActor* leader)
{
    flags_ &= 0xF0;
    leader_ = leader;
    mode_ = OwnItems;
    tab_ = cursor_ = scrollTop_ = commandCursor_ = 0;
    commands_.clear();
    list_.clear();
    selection_.clear();
    order_.clear();
    path_.clear();
    list_.reserve(CInventory::kMaxItems);
    tabTimer_ = commandTimer_ = dimTimer_ = 0;
    details_.item = nullptr;
    contentsPanel_ = nullptr;
    chosen_ = nullptr;
    abilities_.SetItem(nullptr);
    abilities_.SetActive(false);
}

bool CInventoryMenu::UpdateTransition(float seconds)
{
    const bool shown = Menu::UpdateTransition(seconds);
    // The lists stay filled while the closing transition runs and are emptied only at its end. The
    // path is kept, since a later Open with kReopen needs its first record.
    if (state_ == StateClosed) {
        list_.clear();
        selection_.clear();
        order_.clear();
    }
    return shown;
}

void CInventoryMenu::Open(std::int32_t argument)
{
    Menu::Open(argument);
    tabTimer_ = commandTimer_ = dimTimer_ = 0;
    commands_.clear();
    commandCursor_ = 0;
    chosen_ = nullptr;
    const GameSetting* setting = ui_.setting;
    flags_ = static_cast<std::uint8_t>(flags_ & ~(kRemindFlag | kContentsFlag));
    // Without a setting object both options count as on. With cursor memory off the stored
    // positions are zeroed, so none from an earlier opening can come back.
    if (!setting || setting->RemindSelect) {
        flags_ |= kRemindFlag;
    } else {
        cursorMemory_.fill(0);
        scrollMemory_.fill(0);
    }
    if (!setting || setting->ShowSukimaList)
        flags_ |= kContentsFlag;

    if (argument == kReopen) {
        if (path_.empty()) {
            Rebuild();
            PlaceCursorFromMemory();
        } else {
            // Cutting the path to its first record and popping that one returns to the list where
            // the first command was given: from three levels deep, records two and three are
            // discarded and record one restores mode, tab, scroll and cursor item.
            path_.resize(1);
            PopPath();
        }
        flags_ &= static_cast<std::uint8_t>(~kTransientFlags);
    } else {
        path_.clear();
        selection_.clear();
        flags_ &= static_cast<std::uint8_t>(~kTransientFlags);
        // Modes 0 to 7 are accepted; 8 (the keyboard) and other values fall back to the own list,
        // as the keyboard needs an item and is entered through Rename.
        mode_ = argument >= OwnItems && argument <= Containers ? static_cast<std::uint8_t>(argument) : static_cast<std::uint8_t>(OwnItems);
        tab_ = mode_ == OwnItems && (flags_ & kRemindFlag) ? rememberedTab_ : 0;
        if (tab_ > LastTab(mode_))
            tab_ = 0;
        Rebuild();
        PlaceCursorFromMemory();
    }
    // Must follow the clearing of the transient flags, which would wipe this bit again.
    if (UnderfootListable())
        flags_ |= kUnderfootFlag;
    abilities_.SetActive(false);
    abilities_.Reset();
    if (ui_.guide)
        ui_.guide->Hide();
}

void CInventoryMenu::Close()
{
    state_ = StateClosing;
    timer_ = 0;
    if (MemoryApplies()) {
        rememberedTab_ = tab_;
        RememberCursor();
    }
    // The toggle in Update changes only the flag. Open reads the setting afresh, so without this
    // write the player's choice would be lost at the next opening.
    if (ui_.setting)
        ui_.setting->ShowSukimaList = (flags_ & kContentsFlag) != 0;
    ui_.DisableKeys();
}

// ---- Keys ----

std::int32_t CInventoryMenu::Update(float seconds)
{
    if (mode_ == Keyboard) {
        // When the keyboard finishes, its path record is popped and the frame ends here, so the
        // same key press does not also act on the list below.
        if (!keyboard_.Update())
            PopPath();
        return kStay;
    }
    tabTimer_ = std::min(tabTimer_ + seconds, kTabSeconds);
    abilities_.Update(seconds);
    const std::int32_t next = Steps(seconds);
    // Either key may be held first and the other pressed. Steps ignores the tab keys while the
    // multi key is down, which keeps this combination from changing the tab as well.
    if (next == kStay && InventoryMenuIsContainer(CursorItem()) &&
        ((ui_.IsDown(kInventoryMenuMulti) && ui_.IsPressed(kInventoryMenuNextTab)) || (ui_.IsDown(kInventoryMenuNextTab) && ui_.IsPressed(kInventoryMenuMulti)))) {
        flags_ ^= kContentsFlag;
        ui_.PlaySE(SEConfirm);
    }
    return next;
}

// The order of the tests is the priority: one key is handled per frame, and a non-empty command
// list is itself the sign that the window is open.
std::int32_t CInventoryMenu::Steps(float seconds)
{
    if (!commands_.empty())
        return CommandWindowKeys(seconds);
    if (mode_ == Underfoot)
        return UnderfootKeys();
    const bool up = ui_.IsRepeat(kInventoryMenuUp);
    if (up || ui_.IsRepeat(kInventoryMenuDown)) {
        SetCursor(cursor_ + (up ? -1 : 1));
        // Runs after the cursor has moved, so holding the multi key toggles the line arrived at,
        // not the one left.
        if (ui_.IsDown(kInventoryMenuMulti) && MayMultiSelect())
            ToggleSelection(cursor_);
        ui_.PlaySE(SECursor);
        return kStay;
    }
    const bool left = ui_.IsRepeat(kInventoryMenuLeft);
    if (left || ui_.IsRepeat(kInventoryMenuRight)) {
        PageMove(left ? -kVisibleLines : kVisibleLines);
        ui_.PlaySE(SECursor);
        return kStay;
    }
    const bool previous = ui_.IsRepeat(kInventoryMenuPreviousTab);
    if ((previous || ui_.IsRepeat(kInventoryMenuNextTab)) && !ui_.IsDown(kInventoryMenuMulti) && HasTabs(mode_)) {
        ChangeTab(previous ? -1 : 1);
        return kStay;
    }
    if (ui_.IsPressed(kInventoryMenuConfirm) && !list_.empty())
        return Confirm();
    if (ui_.IsPressed(kRenameButton)) {
        Rename();
        return kStay;
    }
    if (ui_.IsPressed(kInventoryMenuMulti)) {
        if (MayMultiSelect())
            ToggleSelection(cursor_);
        return kStay;
    }
    if (ui_.IsPressed(kSortButton)) {
        // Only the top-level own list is sorted. The list is rebuilt because the inventory has
        // changed under it, and the cursor is then set again to fit the new list.
        if (mode_ == OwnItems && path_.empty() && leader_) {
            InventoryOf(*leader_).CollectMoney();
            Rebuild();
            SetCursor(cursor_);
            ui_.PlaySE(SEConfirm);
        }
        return kStay;
    }
    if (ui_.IsPressed(kUnderfootButton)) {
        if (mode_ == OwnItems && MayShowUnderfoot())
            SwitchToMode(Underfoot);
        return kStay;
    }
    if (ui_.IsPressed(kInventoryMenuCancel))
        return Cancel();
    return kStay;
}

std::int32_t CInventoryMenu::CommandWindowKeys(float seconds)
{
    commandTimer_ = std::min(commandTimer_ + seconds, kCommandSeconds);
    dimTimer_ = std::min(dimTimer_ + seconds, kDimSeconds);
    const std::int32_t count = static_cast<std::int32_t>(commands_.size());
    const bool up = ui_.IsRepeat(kInventoryMenuUp);
    if ((up || ui_.IsRepeat(kInventoryMenuDown)) && !ui_.IsDown(kInventoryMenuMulti)) {
        const std::int32_t next = commandCursor_ + (up ? -1 : 1);
        // Wraps at both ends: with four commands, up from 0 gives -1 and lands on 3, down from 3
        // gives 4 and lands on 0.
        commandCursor_ = static_cast<std::uint8_t>(next < 0 ? count - 1 : next >= count ? 0 : next);
        commandTimer_ = 0;
        ui_.PlaySE(SECursor);
        return kStay;
    }
    if (ui_.IsPressed(kInventoryMenuConfirm)) {
        ui_.PlaySE(SEConfirm);
        return CarryOut(commands_[commandCursor_]) ? kDone : kStay;
    }
    if (ui_.IsPressed(kInventoryMenuCancel)) {
        CloseCommandWindow();
        abilities_.SetActive(false);
        abilities_.Reset();
        ui_.PlaySE(SECancel);
    }
    return kStay;
}

std::int32_t CInventoryMenu::UnderfootKeys()
{
    if (ui_.IsPressed(kInventoryMenuConfirm)) {
        if (!list_.empty())
            return Confirm();
        return kStay;
    }
    if (ui_.IsPressed(kRenameButton)) {
        Rename();
        return kStay;
    }
    if (ui_.IsPressed(kInventoryMenuMulti)) {
        if (MayMultiSelect())
            ToggleSelection(0);
        return kStay;
    }
    if (ui_.IsPressed(kUnderfootButton)) {
        SwitchToMode(OwnItems);
        return kStay;
    }
    if (ui_.IsPressed(kInventoryMenuCancel))
        return Cancel();
    return kStay;
}

std::int32_t CInventoryMenu::Confirm()
{
    // Stored before the command window or choice can act, since a pushed sub-list resets the tab
    // and moves the cursor.
    if (MemoryApplies()) {
        rememberedTab_ = tab_;
        RememberCursor();
    }
    if (OpenCommandWindow()) {
        ui_.PlaySE(SEConfirm);
        return kStay;
    }
    // Reached when no command window opened: the confirmed line is then itself the choice, and a
    // refused one leaves the menu as it is.
    if (CarryOutChoice()) {
        ui_.PlaySE(SEConfirm);
        return kDone;
    }
    return kStay;
}

std::int32_t CInventoryMenu::Cancel()
{
    ui_.PlaySE(SECancel);
    if (path_.empty())
        return kCancelled;
    PopPath();
    return kStay;
}

void CInventoryMenu::ChangeTab(std::int32_t step)
{
    // Must come before the tab changes, or the old cursor would be stored under the new tab. Tabs
    // wrap: with last tab 10, left from 0 goes to 10 and right from 10 goes to 0.
    RememberCursor();
    const std::uint8_t last = LastTab(mode_);
    if (step < 0)
        tab_ = tab_ == 0 ? last : static_cast<std::uint8_t>(tab_ - 1);
    else
        tab_ = tab_ >= last ? 0 : static_cast<std::uint8_t>(tab_ + 1);
    Rebuild();
    PlaceCursorFromMemory();
    tabTimer_ = 0;
    ui_.PlaySE(SECursor);
}

// Swaps the view in place without a path record, so cancelling afterwards does not return to the
// previous mode.
void CInventoryMenu::SwitchToMode(std::uint8_t mode)
{
    mode_ = mode;
    Rebuild();
    PlaceCursorFromMemory();
    ui_.PlaySE(SEConfirm);
}

// ---- Path and selection ----

void CInventoryMenu::PushPath(std::uint8_t command, std::uint8_t mode)
{
    // Taken before mode, tab and list change, because CursorItem reads the current list. The multi
    // flag is dropped but the selection stays, so the items picked here are still known while the
    // second item is chosen.
    path_.push_back({mode_, tab_, scrollTop_, command, CursorItem()});
    flags_ &= static_cast<std::uint8_t>(~kMultiFlag);
    CloseCommandWindow();
    mode_ = mode;
    tab_ = 0;
    Rebuild();
    PlaceCursorFromMemory();
    abilities_.SetActive(false);
}

void CInventoryMenu::PopPath()
{
    if (path_.empty())
        return;
    // A copy, because pop_back destroys the record.
    const PathRecord record = path_.back();
    path_.pop_back();
    mode_ = record.mode;
    tab_ = record.tab;
    scrollTop_ = record.scrollTop;
    selection_.clear();
    flags_ &= static_cast<std::uint8_t>(~kMultiFlag);
    CloseCommandWindow();
    abilities_.SetActive(false);
    Rebuild();
    const auto at = std::find(list_.begin(), list_.end(), record.item);
    SetCursor(at == list_.end() ? 0 : static_cast<std::int32_t>(at - list_.begin()));
}

// Opening a container is mere navigation, so those records are skipped: for a path of Open then
// PutInto, the PutInto record is returned. Null means no command awaits a second item.
const CInventoryMenu::PathRecord* CInventoryMenu::PendingRecord() const
{
    for (const PathRecord& record : path_)
        if (record.command != InventoryCommands::Open)
            return &record;
    return nullptr;
}

const CInventoryMenu::PathRecord* CInventoryMenu::FirstRecordWith(std::uint8_t command) const
{
    for (const PathRecord& record : path_)
        if (record.command == command)
            return &record;
    return nullptr;
}

// Searches the whole path from its outermost record, whereas KindZeroView looks only at the item
// the current list was opened from.
IItemImpl* CInventoryMenu::SpareContext() const
{
    for (const PathRecord& record : path_)
        if (InventoryMenuIsContainer(record.item) && record.item->GetKind() == 0)
            return record.item;
    return nullptr;
}

bool CInventoryMenu::KindZeroView() const
{
    return !path_.empty() && InventoryMenuIsContainer(path_.back().item) && path_.back().item->GetKind() == 0;
}

bool CInventoryMenu::MayMultiSelect() const
{
    if (list_.empty() || mode_ > Contents)
        return false;
    if (flags_ & kMultiFlag)
        return true;
    // A selection without the multi flag was brought along from an earlier list by PushPath, and
    // must not be mixed with items of this one.
    if (!selection_.empty())
        return false;
    const bool ownOrUnderfoot = mode_ == OwnItems || mode_ == Underfoot;
    if (path_.empty())
        return ownOrUnderfoot;
    const std::uint8_t first = path_.front().command;
    if (mode_ == Contents)
        return (path_.size() == 1 && first == InventoryCommands::Open) || first == InventoryCommands::PutInto ||
               first == InventoryCommands::TakeOut;
    return first == InventoryCommands::PutInto;
}

void CInventoryMenu::ToggleSelection(std::int32_t line)
{
    if (line < 0 || line >= static_cast<std::int32_t>(list_.size()))
        return;
    IItemImpl* item = list_[static_cast<std::size_t>(line)];
    const auto at = std::find(selection_.begin(), selection_.end(), item);
    if (at != selection_.end()) {
        selection_.erase(at);
        if (selection_.empty())
            flags_ &= static_cast<std::uint8_t>(~kMultiFlag);
    } else {
        // When putting into a container, the selection may not outgrow its free places: with 3
        // free and 3 selected, 3 <= 3 refuses a fourth. Deselecting is not limited.
        if (!path_.empty() && path_.back().command == InventoryCommands::PutInto && InventoryMenuIsContainer(path_.back().item) &&
            path_.back().item->FreePlaces() <= static_cast<std::int32_t>(selection_.size()))
            return;
        selection_.push_back(item);
        flags_ |= kMultiFlag;
    }
    // Removing an item shifts the places of those selected after it, so the order of the lines is
    // worked out anew.
    RebuildOrder();
}

// ---- Renaming ----

bool CInventoryMenu::MayRename() const
{
    const IItemImpl* item = CursorItem();
    if (!item || !commands_.empty())
        return false;
    // Renaming is offered at the top level or one container deep, not while a command waits for
    // its second item.
    const bool direct = (mode_ == OwnItems || mode_ == Underfoot) && path_.empty();
    const bool opened = mode_ == Contents && path_.size() == 1 && path_.front().command == InventoryCommands::Open;
    return (direct || opened) && item->CanBeNamed();
}

void CInventoryMenu::Rename()
{
    if (!MayRename())
        return;
    ui_.PlaySE(SEConfirm);
    const CDungeonItemManager* registry = ItemRegistry();
    // The keyboard must get the item before PushPath switches the mode and rebuilds the list. The
    // pushed record also lets PopPath put the cursor back on that item afterwards.
    keyboard_.Open(leader_, progress_, CursorItem(), registry ? &registry->NameTree() : nullptr);
    PushPath(kRenameCommand, Keyboard);
}

std::unique_ptr<Menu> MakeInventoryMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus)
{
    return std::make_unique<CInventoryMenu>(ui, actions, menus);
}
