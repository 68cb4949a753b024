// The inventory's lists: what each mode lists, the sort of the category tabs, the cursor with
// its scrolling and memory, the item underfoot and the panels fed by the cursor item.

#include "ui/menus/CInventoryMenu.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "items/CInventory.h"
#include "items/CItem.h"
#include "items/IItemImpl.h"
#include "ui/menus/InventoryCommands.h"

#include <algorithm>

namespace {

// The mask of tab 0: every category bit set, so BuildOwnList turns no category away.
constexpr std::uint32_t kAllCategories = 0xFFFFFFFFu;

// The category has to lie between 0 and 31, as a larger shift is undefined for a 32-bit value.
std::uint32_t Bit(std::int32_t category) { return 1u << static_cast<std::uint32_t>(category); }

bool InventoryMenuListsIsContainer(const IItemImpl* item) { return item && item->GetCategory() == Sukima; }

bool InventoryMenuListsHasSukimaFlag(const IItemImpl* item, std::uint32_t flag)
{
    return InventoryMenuListsIsContainer(item) && SukimaKindHasFlags(item->GetKind(), flag);
}

// Keeps Power and Stair out of the underfoot list. Traps pass, because they can be set off from
// there even though they cannot be swapped.
bool InventoryMenuListsIsCarriedOnly(const IItemImpl* item)
{
    const std::int32_t category = item->GetCategory();
    return category == Power || category == Stair;
}

// Equipped first, then by category, identified before unidentified, then by kind.
bool SortsBefore(const IItemImpl* a, const IItemImpl* b)
{
    // Each step decides only when the two items differ, so equal items give false both ways, as
    // std::stable_sort requires.
    const bool equippedA = a->HasStatus(kItemEquipped), equippedB = b->HasStatus(kItemEquipped);
    if (equippedA != equippedB)
        return equippedA;
    if (a->GetCategory() != b->GetCategory())
        return a->GetCategory() < b->GetCategory();
    const bool unknownA = a->IsUnidentified(), unknownB = b->IsUnidentified();
    // Returning unknownB puts a first exactly when b is the unidentified one.
    if (unknownA != unknownB)
        return unknownB;
    return a->GetKind() < b->GetKind();
}

} // namespace

// The index of the last tab, not the number of tabs. Tab t above 0 stands for category t - 1 in
// Rebuild, so Equipment's 2 means the tab for all plus categories 0 and 1.
std::uint8_t CInventoryMenu::LastTab(std::uint8_t mode)
{
    switch (mode) {
    case OwnItems:
    case EveryItem:
        return 10;
    case Equipment:
        return 2;
    case Wearables:
        return 3;
    default:
        return 0;
    }
}

IItemImpl* CInventoryMenu::CursorItem() const
{
    // Also covers the empty list, where SetCursor leaves cursor_ at 0 and 0 < 0 fails.
    return cursor_ < list_.size() ? list_[cursor_] : nullptr;
}

// ---- The item underfoot ----

CItem* CInventoryMenu::FloorItem() const
{
    if (!leader_)
        return nullptr;
    const CDungeonMap* map = leader_->Manager().GetMap();
    const CCell* cell = map ? map->GetCell(leader_->cell.x, leader_->cell.y) : nullptr;
    // The cast gives null for an empty place as well as for an occupant that is not a CItem. The
    // cell is read on every call, so the answer follows the leader.
    return cell ? dynamic_cast<CItem*>(cell->Occupant(kGameObjItem)) : nullptr;
}

IItemImpl* CInventoryMenu::UnderfootItem() const
{
    const CItem* lying = FloorItem();
    return lying ? lying->GetItem() : nullptr;
}

bool CInventoryMenu::UnderfootListable() const
{
    const IItemImpl* item = UnderfootItem();
    return item && !InventoryMenuListsIsCarriedOnly(item);
}

bool CInventoryMenu::MayShowUnderfoot() const
{
    if (!(flags_ & kUnderfootFlag) || !commands_.empty() || !UnderfootItem())
        return false;
    if (path_.empty())
        return true;
    // A swap on the path is already looking for a carried item to trade for one on the floor, so
    // the floor is no choice.
    if (FirstRecordWith(InventoryCommands::Swap))
        return false;
    const PathRecord* use = FirstRecordWith(InventoryCommands::Use);
    if (!use || !use->item)
        return true;
    // An item used from the floor cannot have the floor as the place of its target.
    if (use->item->GetHolderKind() == eItemHolder::Floor)
        return false;
    // An Orb may go to the underfoot list only if the item there can take its ability. Other items
    // have no such condition.
    return use->item->GetCategory() != Orb || UnderfootItem()->CanAddAbility(use->item->GetKind());
}

// ---- Lists ----

bool CInventoryMenu::Listable(const IItemImpl* item) const
{
    // Filters the lists only while a use waits for its target. The item being used is left out,
    // and for an Orb only items that can take its ability remain.
    const PathRecord* use = PendingRecord();
    if (!use || !IsUse(use->command))
        return true;
    if (item == use->item)
        return false;
    if (!use->item || use->item->GetCategory() != Orb)
        return true;
    if (InventoryMenuListsIsContainer(item)) {
        // Containers that could not take the ability themselves are still listed here, since the
        // way to an item inside leads through them.
        if (tab_ == 0 && InventoryMenuListsHasSukimaFlag(item, InventoryCommands::SukimaRetrieve))
            return true;
        if (mode_ == OwnItems && tab_ == Sukima + 1)
            return true;
    }
    return item->CanAddAbility(use->item->GetKind());
}

// Needs a leader, which Rebuild checks. Each item is followed directly by its contents, one level
// deep. The container's own category does not matter for them: on the Food tab a container is left
// out while the food inside it is listed.
void CInventoryMenu::BuildOwnList(std::uint32_t categories, bool withContents, bool retrieveOnly)
{
    for (IItemImpl* item : InventoryOf(*leader_).Items()) {
        if ((categories & Bit(item->GetCategory())) && Listable(item))
            list_.push_back(item);
        const std::vector<IItemImpl*>* contents = item->Contents();
        if (!withContents || !contents || (retrieveOnly && !InventoryMenuListsHasSukimaFlag(item, InventoryCommands::SukimaRetrieve)))
            continue;
        for (IItemImpl* inside : *contents)
            if ((categories & Bit(inside->GetCategory())) && Listable(inside))
                list_.push_back(inside);
    }
}

void CInventoryMenu::BuildContents()
{
    IItemImpl* top = path_.empty() ? nullptr : path_.back().item;
    if (!InventoryMenuListsIsContainer(top))
        return;
    const auto places = [](const IItemImpl* c) { return c->FreePlaces() + static_cast<std::int32_t>(c->Contents()->size()); };
    // Kind 0 with at least one place shows what lies in the other carried containers instead of
    // its own contents.
    if (top->GetKind() == 0 && places(top) >= 1) {
        for (IItemImpl* other : InventoryOf(*leader_).Items())
            if (other != top && InventoryMenuListsIsContainer(other))
                for (IItemImpl* inside : *other->Contents())
                    if (Listable(inside))
                        list_.push_back(inside);
        return;
    }
    for (IItemImpl* inside : *top->Contents())
        if (Listable(inside))
            list_.push_back(inside);
}

// Must run again after the inventory, mode, tab or path changes, since list_ keeps plain pointers.
// It does not move the cursor, so SetCursor or PlaceCursorFromMemory should follow.
void CInventoryMenu::Rebuild()
{
    list_.clear();
    if (!leader_) {
        // order_ is read by list line, so it has to shrink along with the list on this early
        // return too.
        RebuildOrder();
        return;
    }
    const std::uint32_t tabCategory = tab_ == 0 ? kAllCategories : Bit(tab_ - 1);
    const PathRecord* use = PendingRecord();
    const bool usePending = use && IsUse(use->command);
    switch (mode_) {
    case OwnItems:
        // Tab 0 shows the carried items alone, in the inventory's own order. A category tab also
        // gathers from inside containers and is sorted. While a use is pending, only containers
        // that allow retrieving are looked into.
        BuildOwnList(tabCategory, tab_ != 0, usePending);
        if (tab_ != 0)
            std::stable_sort(list_.begin(), list_.end(), SortsBefore);
        break;
    case Underfoot:
        if (IItemImpl* item = UnderfootItem(); item && !InventoryMenuListsIsCarriedOnly(item) && Listable(item))
            list_.push_back(item);
        break;
    case Contents:
        BuildContents();
        break;
    case EveryItem:
        BuildOwnList(tabCategory, true, true);
        break;
    case Equipment:
        BuildOwnList(tab_ == 0 ? Bit(Weapon) | Bit(Shield) : tabCategory, true, true);
        break;
    case Wearables:
        BuildOwnList(tab_ == 0 ? Bit(Weapon) | Bit(Shield) | Bit(Amulet) : tabCategory, true, true);
        break;
    case Foods:
        BuildOwnList(Bit(Food), true, true);
        break;
    case Containers:
        for (IItemImpl* item : InventoryOf(*leader_).Items())
            if (InventoryMenuListsHasSukimaFlag(item, InventoryCommands::SukimaInsert) && Listable(item))
                list_.push_back(item);
        if (IItemImpl* lying = UnderfootItem(); InventoryMenuListsHasSukimaFlag(lying, InventoryCommands::SukimaInsert) && Listable(lying))
            list_.push_back(lying);
        break;
    default:
        break;
    }
    RebuildOrder();
}

void CInventoryMenu::RebuildOrder()
{
    // -1 marks a line that is not selected; otherwise the entry is the item's place in selection_.
    // Selecting B and then A in a list of A, B, C gives 1, 0, -1.
    order_.assign(list_.size(), -1);
    for (std::size_t i = 0; i < list_.size(); ++i) {
        const auto at = std::find(selection_.begin(), selection_.end(), list_[i]);
        if (at != selection_.end())
            order_[i] = static_cast<std::int32_t>(at - selection_.begin());
    }
}

// ---- The cursor ----

void CInventoryMenu::FeedPanels()
{
    IItemImpl* item = CursorItem();
    details_.item = item;
    abilities_.SetItem(item);
    contentsPanel_ = InventoryMenuListsIsContainer(item) ? item : nullptr;
}

void CInventoryMenu::SetCursor(std::int32_t line)
{
    const std::int32_t count = static_cast<std::int32_t>(list_.size());
    // An empty list has no cursor item, so the panels are emptied here to keep them from holding
    // an item that is no longer listed.
    if (count == 0) {
        cursor_ = 0;
        scrollTop_ = 0;
        details_.item = nullptr;
        abilities_.SetItem(nullptr);
        contentsPanel_ = nullptr;
        return;
    }
    if (line < 0)
        line = count - 1;
    else if (line >= count)
        line = 0;
    std::int32_t top = scrollTop_;
    // Scrolls just far enough to show the line. The final limit pulls the page back if the list
    // has become shorter since the last call.
    if (count > kVisibleLines) {
        if (line < top)
            top = line;
        else if (line >= top + kVisibleLines)
            top = line - (kVisibleLines - 1);
        top = std::min(top, count - kVisibleLines);
    } else {
        top = 0;
    }
    // Both values are stored in 8 bits, so a list must not have more than 256 lines.
    cursor_ = static_cast<std::uint8_t>(line);
    scrollTop_ = static_cast<std::uint8_t>(top);
    FeedPanels();
}

void CInventoryMenu::PageMove(std::int32_t step)
{
    const std::int32_t count = static_cast<std::int32_t>(list_.size());
    if (count == 0) {
        SetCursor(0);
        return;
    }
    std::int32_t top = scrollTop_, line = cursor_;
    const std::int32_t lastPage = count > kVisibleLines ? count - kVisibleLines : 0;
    if (top + step < 0) {
        line -= top;
        top = 0;
    } else if (top + step <= lastPage) {
        line += step;
        top += step;
    } else if (top < lastPage) {
        line += lastPage - top;
        top = lastPage;
    } else {
        line = count - 1;
    }
    cursor_ = static_cast<std::uint8_t>(std::clamp(line, 0, count - 1));
    scrollTop_ = static_cast<std::uint8_t>(top);
    FeedPanels();
}

// The one condition for both storing and restoring, so a line from a sub-list or another mode does
// not overwrite a remembered one.
bool CInventoryMenu::MemoryApplies() const
{
    return mode_ == OwnItems && path_.empty() && (flags_ & kRemindFlag);
}

void CInventoryMenu::PlaceCursorFromMemory()
{
    if (MemoryApplies() && tab_ < kTabs) {
        scrollTop_ = scrollMemory_[tab_];
        SetCursor(cursorMemory_[tab_]);
    } else {
        scrollTop_ = 0;
        SetCursor(0);
    }
}

// Stores under the current tab, so it has to run before tab_, mode_ or the path changes.
void CInventoryMenu::RememberCursor()
{
    if (!MemoryApplies() || tab_ >= kTabs)
        return;
    cursorMemory_[tab_] = cursor_;
    scrollMemory_[tab_] = scrollTop_;
}
