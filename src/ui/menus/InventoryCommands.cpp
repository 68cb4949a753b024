/*
 * Works out which commands an item menu offers, from plain facts about the item and the list it is
 * shown in. ForCategory gives the commands that depend on the item alone, and ForItem places those
 * of the list around them. Nothing is stored between calls, and the order of the result is the
 * order of the pushes.
 */
#include "ui/menus/InventoryCommands.h"

#include "items/ItemTypes.h"

namespace InventoryCommands {

namespace {

constexpr std::int32_t kFirstPartnerCard = 24, kLastPartnerCard = 35, kCardsPerPartner = 3;
constexpr std::int32_t kFirstThrowOnlyAmulet = 28;
constexpr std::int32_t kUsableOtherKinds[] = {2, 3};

// Despite the name, these categories are the ones ForItem gives no PickUp and no added PutInto,
// nor a Swap in the underfoot list.
bool InventoryCommandsIsCarriedOnly(std::int32_t category) { return category == Trap || category == Power || category == Stair; }

std::vector<std::uint8_t> Wearable(const ItemFacts& item)
{
    // Equipping is offered only for items in the inventory.
    if (!item.inInventory)
        return {Throw};
    return {item.equipped ? TakeOff : Equip, Throw};
}

} // namespace

bool IsPartnerCard(std::int32_t kind) { return kind >= kFirstPartnerCard && kind <= kLastPartnerCard; }

std::int32_t PartnerCardOwner(std::int32_t kind)
{
    // Kinds 24 to 35 fall into four groups of three: kind 29 gives (29 - 24) / 3 = 1.
    return IsPartnerCard(kind) ? (kind - kFirstPartnerCard) / kCardsPerPartner : -1;
}

std::vector<std::uint8_t> ForCategory(const ItemFacts& item)
{
    switch (item.category) {
    case Weapon:
    case Shield:
        return Wearable(item);
    case Amulet:
        return item.kind >= kFirstThrowOnlyAmulet ? std::vector<std::uint8_t>{Throw} : Wearable(item);
    case Food:
        return {Eat, Throw};
    case Drug:
        return {Drink, Throw};
    case Card:
        if (IsPartnerCard(item.kind) && !item.partnerPresent)
            return {Throw};
        return {Use, Throw};
    case Tag:
        return {Use, PutTag, Throw};
    case Sukima:
        // The first flag that matches decides, so insert wins over use and retrieve. With none set
        // the list is the same as for insert.
        if (item.sukimaFlags & SukimaInsert)
            return {Open, PutInto, Throw};
        if (item.sukimaFlags & SukimaUse)
            return {Open, Use, Throw};
        if (item.sukimaFlags & SukimaRetrieve)
            return {Open, TakeOut, Throw};
        return {Open, PutInto, Throw};
    case Orb:
    case Newspaper:
        return {Use, Throw};
    case Other:
        for (const std::int32_t kind : kUsableOtherKinds)
            if (item.kind == kind)
                return {Use, Throw};
        return {Throw};
    case Trap: // only a trap lying on the floor can be stepped on
        return item.onFloor ? std::vector<std::uint8_t>{SetOffTrap} : std::vector<std::uint8_t>{Throw};
    default:
        return {Throw};
    }
}

std::vector<std::uint8_t> ForItem(const ItemFacts& item, const ListFacts& list)
{
    std::vector<std::uint8_t> commands;
    if (list.underfootList && !InventoryCommandsIsCarriedOnly(item.category))
        commands.push_back(PickUp);
    for (const std::uint8_t command : ForCategory(item))
        commands.push_back(command);
    if (!list.underfootList) {
        if (list.containerList)
            commands.push_back(TakeOut);
        commands.push_back(PutDown);
    }
    // In the underfoot list the item itself must be swappable; in other lists it is the thing on
    // the floor that counts.
    const bool underfoot = list.underfootList ? !InventoryCommandsIsCarriedOnly(item.category) : list.swappableUnderfoot;
    if (underfoot && !list.gravity)
        commands.push_back(Swap);
    if (list.pathEmpty && list.insertTarget && item.category != Sukima && !InventoryCommandsIsCarriedOnly(item.category))
        commands.push_back(PutInto);
    // An unequipped inventory weapon, with nothing to swap or insert into, gets Equip, Throw,
    // PutDown.
    return commands;
}

} // namespace InventoryCommands
