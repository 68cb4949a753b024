/*
 * Checks which commands an inventory list offers for an item, by passing plain fact structs in and
 * comparing the byte vectors that come out. The first test covers ForCategory, which looks at the
 * item alone; the second covers ForItem, which combines those commands with what the surrounding
 * list allows. Vectors compare element by element, so the tables fix the order of the commands as
 * well as their presence. The last test maps card kinds to partner numbers.
 */
#include "items/ItemTypes.h"
#include "ui/menus/InventoryCommands.h"

#include <gtest/gtest.h>

namespace {

using namespace InventoryCommands;
using InventoryCommandsTestCommands = std::vector<std::uint8_t>;

// Facts not set here keep the struct's defaults, and the tables count such an item as carried;
// cases for items lying elsewhere clear inInventory themselves.
ItemFacts Item(std::int32_t category, std::int32_t kind = 0)
{
    ItemFacts facts;
    facts.category = category;
    facts.kind = kind;
    return facts;
}

TEST(InventoryCommands, OwnCommandsByCategoryAndKind)
{
    struct Case {
        const char* what;
        ItemFacts item;
        InventoryCommandsTestCommands commands;
    };
    ItemFacts equipped = Item(Weapon);
    equipped.equipped = true;
    ItemFacts lyingShield = Item(Shield);
    lyingShield.inInventory = false;
    ItemFacts withPartner = Item(Card, 27);
    withPartner.partnerPresent = true;
    // Retrieve is set on all three, so the rows show that insert and use win over it: TakeOut
    // appears only when retrieve stands alone.
    ItemFacts insert = Item(Sukima), use = Item(Sukima), retrieve = Item(Sukima);
    insert.sukimaFlags = SukimaInsert | SukimaRetrieve;
    use.sukimaFlags = SukimaUse | SukimaRetrieve;
    retrieve.sukimaFlags = SukimaRetrieve;
    ItemFacts lyingTrap = Item(Trap);
    lyingTrap.inInventory = false;
    lyingTrap.onFloor = true;
    // Neither carried nor on the floor. Setting off a trap depends on onFloor, so leaving the
    // inventory is not enough.
    ItemFacts trapInside = Item(Trap);
    trapInside.inInventory = false;
    const Case cases[] = {
        {"weapon", Item(Weapon), {Equip, Throw}},
        {"equipped weapon", equipped, {TakeOff, Throw}},
        {"shield on the floor", lyingShield, {Throw}},
        {"amulet below 28", Item(Amulet, 27), {Equip, Throw}},
        {"amulet of kind 28", Item(Amulet, 28), {Throw}},
        {"food", Item(Food), {Eat, Throw}},
        {"drug", Item(Drug), {Drink, Throw}},
        {"plain card", Item(Card, 23), {Use, Throw}},
        {"partner card without its partner", Item(Card, 24), {Throw}},
        {"partner card with its partner", withPartner, {Use, Throw}},
        {"card past the partner cards", Item(Card, 36), {Use, Throw}},
        {"tag", Item(Tag), {Use, PutTag, Throw}},
        {"insert container", insert, {Open, PutInto, Throw}},
        {"use container", use, {Open, Use, Throw}},
        {"retrieve container", retrieve, {Open, TakeOut, Throw}},
        {"container of no flags", Item(Sukima), {Open, PutInto, Throw}},
        {"orb", Item(Orb), {Use, Throw}},
        {"other of kind 2", Item(Other, 2), {Use, Throw}},
        {"other of kind 4", Item(Other, 4), {Throw}},
        {"carried trap", Item(Trap), {Throw}},
        {"trap on the floor", lyingTrap, {SetOffTrap}},
        {"trap in a container", trapInside, {Throw}},
        {"power", Item(Power), {Throw}},
        {"newspaper", Item(Newspaper), {Use, Throw}},
        {"stair", Item(Stair), {Throw}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ForCategory(c.item), c.commands) << c.what;
}

TEST(InventoryCommands, WhereTheItemIsListedAddsItsCommands)
{
    struct Case {
        const char* what;
        ItemFacts item;
        ListFacts list;
        InventoryCommandsTestCommands commands;
    };
    ListFacts own;
    ListFacts withContainer;
    withContainer.insertTarget = true;
    // Each of these copies adds one flag to the one before, so neighbouring rows differ by a
    // single cause.
    ListFacts overItem = withContainer;
    overItem.swappableUnderfoot = true;
    ListFacts heavy = overItem;
    heavy.gravity = true;
    // Swap is expected here although swappableUnderfoot stays unset: the underfoot list offers it
    // by itself.
    ListFacts underfoot;
    underfoot.underfootList = true;
    ListFacts inside;
    inside.containerList = true;
    inside.pathEmpty = false;
    inside.insertTarget = true;
    inside.swappableUnderfoot = true;
    // This container brings its own PutInto, which stands before Throw; insertTarget must not add
    // a second one at the end.
    ItemFacts insert = Item(Sukima);
    insert.sukimaFlags = SukimaInsert;
    ItemFacts onFloor = Item(Food);
    onFloor.inInventory = false;
    ItemFacts trapOnFloor = Item(Trap);
    trapOnFloor.inInventory = false;
    trapOnFloor.onFloor = true;
    ItemFacts trapInside = Item(Trap);
    trapInside.inInventory = false;
    // PickUp goes in front of the item's own commands; TakeOut, PutDown, Swap and PutInto follow
    // them in that order.
    const Case cases[] = {
        {"own food", Item(Food), own, {Eat, Throw, PutDown}},
        {"a carried container takes a plain item", Item(Food), withContainer, {Eat, Throw, PutDown, PutInto}},
        {"but not another container", insert, withContainer, {Open, PutInto, Throw, PutDown}},
        {"an item underfoot offers the swap", Item(Drug), overItem, {Drink, Throw, PutDown, Swap, PutInto}},
        {"gravity takes the swap away", Item(Drug), heavy, {Drink, Throw, PutDown, PutInto}},
        {"underfoot starts with pick up", onFloor, underfoot, {PickUp, Eat, Throw, Swap}},
        {"a trap underfoot is only set off", trapOnFloor, underfoot, {SetOffTrap}},
        {"inside a container: take out, no put into", Item(Weapon), inside, {Equip, Throw, TakeOut, PutDown, Swap}},
        {"a trap inside a container is thrown, not set off", trapInside, inside, {Throw, TakeOut, PutDown, Swap}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ForItem(c.item, c.list), c.commands) << c.what;
}

TEST(InventoryCommands, PartnerCardsNameTheirPartnerThreeKindsEach)
{
    // Owners follow (kind - 24) / 3: kind 29 gives 5 / 3 = 1 and kind 35 gives 11 / 3 = 3. Kind 23
    // needs a range check, since integer division would turn -1 / 3 into owner 0.
    EXPECT_EQ(PartnerCardOwner(23), -1);
    EXPECT_EQ(PartnerCardOwner(24), 0);
    EXPECT_EQ(PartnerCardOwner(29), 1);
    EXPECT_EQ(PartnerCardOwner(30), 2);
    EXPECT_EQ(PartnerCardOwner(35), 3);
    EXPECT_EQ(PartnerCardOwner(36), -1);
}

} // namespace
