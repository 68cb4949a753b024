// The inventory's command window: which commands an item offers where it is listed, what each
// command does (an action queued through the run's action makers, a sub-list, or the floor item
// picked up or set off at once) and the choice made on a sub-list.

#include "ui/menus/CInventoryMenu.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actions/ActionMakers.h"
#include "game/actions/items/CUseItemAction.h"
#include "game/actors/ActorRunContext.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "items/CInventory.h"
#include "items/CItem.h"
#include "items/IItemImpl.h"
#include "items/kinds/CSukimaImpl.h"
#include "ui/menus/InventoryCommands.h"

namespace {

using namespace InventoryCommands;

// eFriendType of each partner in the cards' order (Kanako, Suwako, Reimu, Riduzi).
constexpr std::int32_t kCardPartnerFriendType[] = {1, 0, 2, 3};
// An index into the table above, compared with the owner number and not with a friend type,
// although entry 3 of the table also happens to hold 3.
constexpr std::int32_t kRiduziCards = 3;
// The least hp the partner of owner 3 needs to count as present: hp 1 fails and hp 2 passes.
constexpr std::int32_t kRiduziLeastHp = 2;

// Accepts null, so callers can pass an empty square's UnderfootItem() straight in. The flag test
// below inherits this.
bool InventoryMenuCommandsIsContainer(const IItemImpl* item) { return item && item->GetCategory() == Sukima; }

bool InventoryMenuCommandsHasSukimaFlag(const IItemImpl* item, std::uint32_t flag)
{
    return InventoryMenuCommandsIsContainer(item) && SukimaKindHasFlags(item->GetKind(), flag);
}

// Dereferences the item at once, so callers test for null first.
bool IsTrapPowerOrStair(const IItemImpl* item)
{
    const std::int32_t category = item->GetCategory();
    return category == Trap || category == Power || category == Stair;
}

// The container an item lies in, or null.
IItemImpl* HoldingContainer(const IItemImpl* item)
{
    // The holder kind has to be checked before the cast below, because only a Sukima holder may be
    // treated as a CSukimaImpl.
    if (item->GetHolderKind() != eItemHolder::Sukima || !item->GetHolder())
        return nullptr;
    return static_cast<CSukimaImpl*>(item->GetHolder());
}

// Folds the three flags into one mask for ForItem. Each test goes through the container check, so
// an item of another category gives 0 whatever its kind number is. A container with insert and
// retrieve but not use gives SukimaInsert | SukimaRetrieve.
std::uint32_t SukimaFlagsOf(const IItemImpl* item)
{
    std::uint32_t flags = 0;
    for (const std::uint32_t flag : {SukimaUse, SukimaInsert, SukimaRetrieve})
        if (InventoryMenuCommandsHasSukimaFlag(item, flag))
            flags |= flag;
    return flags;
}

} // namespace

// Null when the leader, its run or the run's action makers are absent. The callers test the result
// before pushing an action.
ActionMakers* CInventoryMenu::Makers() const { return leader_ && leader_->run ? leader_->run->actions : nullptr; }

bool CInventoryMenu::PartnerPresent(std::int32_t cardKind) const
{
    // A negative owner means the card belongs to no partner and must be turned away before it is
    // used as a table index. Owner 0, for example, looks for friend type 1.
    const std::int32_t owner = PartnerCardOwner(cardKind);
    if (owner < 0 || !leader_)
        return false;
    const CActor* partner = FindPartyPartner(*leader_, kCardPartnerFriendType[owner]);
    return partner && (owner != kRiduziCards || partner->status.hp >= kRiduziLeastHp);
}

bool CInventoryMenu::InsertTargetAround() const
{
    if (!leader_)
        return false;
    // Looks at the carried items themselves, not at what lies inside them, and then at the item
    // underfoot.
    for (const IItemImpl* item : InventoryOf(*leader_).Items())
        if (InventoryMenuCommandsHasSukimaFlag(item, SukimaInsert))
            return true;
    return InventoryMenuCommandsHasSukimaFlag(UnderfootItem(), SukimaInsert);
}

// Decides by stages, and the order matters: a multiple selection first, then a command on the path
// that is waiting for its second item, and only then the full rules in ForItem. An empty result
// means the item offers nothing, and OpenCommandWindow then reports false.
std::vector<std::uint8_t> CInventoryMenu::CommandsFor(IItemImpl* item) const
{
    // A range test on the mode values: a mode added between EveryItem and Containers would lose
    // its commands too.
    if (!item || (mode_ >= EveryItem && mode_ <= Containers))
        return {};
    const PathRecord* chosen = PendingRecord();
    const bool kindZero = KindZeroView();
    if (flags_ & kMultiFlag) {
        if (chosen)
            return {};
        // path_.back() needs a record on the path. In this file Contents is entered through
        // PushPath.
        if (mode_ == Contents && InventoryMenuCommandsHasSukimaFlag(path_.back().item, SukimaRetrieve))
            return {TakeOut};
        if (path_.empty())
            return {PutInto};
        return {};
    }
    // What lies in a container that does not allow retrieving has no commands, except in the kind
    // zero view.
    if (const IItemImpl* holder = HoldingContainer(item); !kindZero && holder && !InventoryMenuCommandsHasSukimaFlag(holder, SukimaRetrieve))
        return {};
    const bool container = InventoryMenuCommandsIsContainer(item);
    const bool openable = !kindZero && InventoryMenuCommandsHasSukimaFlag(item, SukimaRetrieve);
    // While a use waits for its target, a container can be the target or be opened to reach a
    // target inside it. With an Orb waiting, Use is left out and only Open can remain. Items that
    // are not containers get no window here.
    if (chosen && IsUse(chosen->command)) {
        std::vector<std::uint8_t> commands;
        if (container && (!chosen->item || chosen->item->GetCategory() != Orb))
            commands.push_back(Use);
        if (container && openable)
            commands.push_back(InventoryCommands::Open);
        return commands;
    }
    if (chosen && chosen->command == PutInto)
        return container && !kindZero ? std::vector<std::uint8_t>{InventoryCommands::Open} : std::vector<std::uint8_t>{};
    // The waiting command itself is offered again, so that carrying it out on this container
    // continues the same operation.
    if (chosen && (chosen->command == TakeOut || chosen->command == Swap)) {
        if (!container)
            return {};
        std::vector<std::uint8_t> commands{chosen->command};
        if (openable)
            commands.push_back(InventoryCommands::Open);
        return commands;
    }
    if (chosen)
        return {};
    if (kindZero && container)
        return {TakeOut};

    ItemFacts facts;
    facts.category = item->GetCategory();
    facts.kind = item->GetKind();
    facts.inInventory = item->GetHolderKind() == eItemHolder::Inventory;
    facts.onFloor = item->GetHolderKind() == eItemHolder::Floor;
    facts.equipped = item->HasStatus(kItemEquipped);
    facts.sukimaFlags = SukimaFlagsOf(item);
    // The checks run from left to right, so the party is searched only for a Card whose kind is a
    // partner's.
    facts.partnerPresent = facts.category == Card && IsPartnerCard(facts.kind) && PartnerPresent(facts.kind);
    ListFacts list;
    list.underfootList = mode_ == Underfoot;
    list.containerList = mode_ == Contents;
    const IItemImpl* underfoot = UnderfootItem();
    list.swappableUnderfoot = underfoot && !IsTrapPowerOrStair(underfoot);
    list.gravity = leader_ && leader_->conditions.IsActive(Gravity);
    list.pathEmpty = path_.empty();
    list.insertTarget = InsertTargetAround();
    return ForItem(facts, list);
}

bool CInventoryMenu::OpenCommandWindow()
{
    // A non-empty commands_ is what the drawing and key code take as an open window. Both timers
    // restart so that the marker grows and the other rows darken from the beginning.
    commands_ = CommandsFor(CursorItem());
    if (commands_.empty())
        return false;
    commandCursor_ = 0;
    commandTimer_ = 0;
    dimTimer_ = 0;
    abilities_.SetActive(true);
    return true;
}

void CInventoryMenu::CloseCommandWindow()
{
    commands_.clear();
    commandCursor_ = 0;
}

// Sets the issued flag only on success and hands the result back unchanged. The flag is not
// cleared here.
bool CInventoryMenu::Issue(bool pushed)
{
    if (pushed)
        flags_ |= kIssuedFlag;
    return pushed;
}

// True means that something was issued. False covers a refusal as well as a command that only
// opened a sub-list, so a caller cannot read it as failure alone.
bool CInventoryMenu::CarryOut(std::uint8_t command)
{
    IItemImpl* item = CursorItem();
    ActionMakers* makers = Makers();
    if (!item || !leader_)
        return false;
    IItemImpl* spare = SpareContext();
    const PathRecord* chosen = PendingRecord();
    const std::vector<IItemImpl*> chosenItems = selection_.empty() ? std::vector<IItemImpl*>{item} : selection_;
    switch (command) {
    case Equip:
    case TakeOff:
        return Issue(makers && makers->equip(leader_, item));
    case Eat:
    case Drink:
    case Use: {
        const std::int32_t category = item->GetCategory();
        const bool choosing = chosen && IsUse(chosen->command);
        // The category range is tested before the flag lookup. An item that needs a target goes
        // onto the path with the own items as the list to choose from, and no action is queued
        // yet.
        if (!choosing && category >= Food && category <= Other &&
            CheckItemUseFlags(category, item->GetKind(), kUseChoose)) {
            PushPath(command, OwnItems);
            return false;
        }
        // The recorded item is the one used and the cursor item is its target. Without a waiting
        // use, the cursor item is used with a null target.
        if (choosing)
            return Issue(makers && makers->useItemOn(leader_, chosen->item, item, spare));
        return Issue(makers && makers->useItemOn(leader_, item, nullptr, spare));
    }
    case InventoryCommands::Open:
        PushPath(InventoryCommands::Open, Contents);
        return false;
    case PutInto:
        // A selection or an ordinary item needs a container to go into, so Containers follows. A
        // single container instead asks for the item to put in, from OwnItems. CarryOutChoice
        // sorts out the two directions.
        PushPath(PutInto, !selection_.empty() || !InventoryMenuCommandsIsContainer(item) ? Containers : OwnItems);
        return false;
    case TakeOut:
        // Outside Contents the cursor is on the container, so its contents are opened first.
        // Inside, the selection is taken out, or the cursor item if nothing is selected.
        if (mode_ != Contents) {
            PushPath(TakeOut, Contents);
            return false;
        }
        return Issue(makers && makers->retrieveItems(leader_, chosenItems, spare));
    case PutTag:
        return Issue(makers && makers->putTag(leader_, item, spare));
    case Throw:
        return Issue(makers && makers->throwItemFrom(leader_, item, leader_->GetFacing(), kThrowMotion, spare));
    case SetOffTrap: {
        CItem* lying = FloorItem();
        // The floor is looked up afresh and must still hold the cursor item, or the wrong object
        // would be triggered.
        if (!lying || lying->GetItem() != item)
            return false;
        lying->OnSteppedOn(leader_, true);
        return Issue(true);
    }
    case PickUp: {
        CItem* lying = FloorItem();
        CDungeonMap* map = leader_->Manager().GetMap();
        if (!lying || !map || lying->GetItem() != item)
            return false;
        map->PickUpItem(lying, leader_);
        Rebuild();
        SetCursor(cursor_);
        return Issue(true);
    }
    case PutDown:
        return Issue(makers && makers->putItem(leader_, item, spare));
    case Swap: {
        const IItemImpl* holder = HoldingContainer(item);
        // An item on the floor, or inside a container lying there, needs a carried item in
        // exchange, so the own items are listed. A carried item is exchanged directly with the one
        // underfoot.
        if (mode_ == Underfoot || (holder && holder->GetHolderKind() == eItemHolder::Floor)) {
            PushPath(Swap, OwnItems);
            return false;
        }
        IItemImpl* underfoot = UnderfootItem();
        if (!underfoot || IsTrapPowerOrStair(underfoot))
            return false;
        // The underfoot item is already the exchange partner, so it is not passed a second time as
        // the spare.
        return Issue(makers && makers->exchangeItem(leader_, item, underfoot, spare == underfoot ? nullptr : spare));
    }
    default:
        return false;
    }
}

// Finishes what CarryOut put on the path, now that the second item is known. In the plain picking
// modes, EveryItem to Foods, it only stores the choice in chosen_ and queues no action.
bool CInventoryMenu::CarryOutChoice()
{
    IItemImpl* choice = CursorItem();
    if (!choice || !leader_)
        return false;
    if (mode_ >= EveryItem && mode_ <= Foods) {
        chosen_ = choice;
        return true;
    }
    const PathRecord* chosen = PendingRecord();
    ActionMakers* makers = Makers();
    if (!chosen || !makers)
        return false;
    IItemImpl* spare = SpareContext();
    if (IsUse(chosen->command))
        return Issue(makers->useItemOn(leader_, chosen->item, choice, spare));
    if (chosen->command == PutInto) {
        if (!selection_.empty()) {
            // With kMultiFlag set, the selected items go into the recorded item; without it, they
            // go into the one under the cursor.
            IItemImpl* target = (flags_ & kMultiFlag) ? chosen->item : choice;
            return Issue(makers->insertItems(leader_, selection_, target, spare));
        }
        // A container under the cursor wins: if both items are containers, the recorded one goes
        // into the choice. Only otherwise does the choice go into the recorded container.
        if (InventoryMenuCommandsIsContainer(choice))
            return Issue(makers->insertItems(leader_, {chosen->item}, choice, spare));
        if (InventoryMenuCommandsIsContainer(chosen->item))
            return Issue(makers->insertItems(leader_, {choice}, chosen->item, spare));
        return false;
    }
    if (chosen->command == TakeOut && mode_ == Contents)
        return Issue(makers->retrieveItems(leader_, selection_.empty() ? std::vector<IItemImpl*>{choice} : selection_,
                                           spare));
    // The carried item comes first and the floor item second, the same argument order as the
    // direct exchange in CarryOut.
    if (chosen->command == Swap && !IsTrapPowerOrStair(choice))
        return Issue(makers->exchangeItem(leader_, choice, chosen->item, spare));
    return false;
}
