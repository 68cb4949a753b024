/*
 * Checks the item rules that need no actor: which kinds the factory makes, what validation repairs
 * or refuses, and how ability lists, conflicts, equality, use flags, names and sale behave. Items
 * come from the fixture's Make or Plain, or straight from the factory, and results are read back
 * through the item or through free functions over the description tables. Those tables are shared
 * state, so the test that frees them midway does so as its last step.
 */
#include "ItemTestTables.h"

#include "items/cards/CCardImpl.h"
#include "items/CPlainItemImpl.h"
#include "items/kinds/CSukimaImpl.h"
#include "items/kinds/CTagImpl.h"
#include "items/CTrapImpl.h"

namespace {

using ItemCore = ItemTest;

TEST_F(ItemCore, KindCountsBoundInitAndTheFactoryListsItsStandIns)
{
    // A category outside the known range counts zero kinds instead of failing; Init(0, 14) below
    // is refused for the same category.
    EXPECT_EQ(GetKindCount(14), 0);
    EXPECT_EQ(GetKindCount(-1), 0);
    EXPECT_EQ(GetKindCount(Orb), 203);
    // The factory takes the kind first and the category second, the reverse of Make and
    // registry->CreateItem.
    EXPECT_EQ(CreateItemImpl(0, Newspaper), nullptr);
    EXPECT_EQ(CreateItemImpl(24, Drug), nullptr);
    std::unique_ptr<IItemImpl> weapon(CreateItemImpl(99, Weapon)); // made, then refused by Init
    ASSERT_NE(weapon, nullptr);
    // The factory does not bound a weapon's kind by itself, so a caller has to heed what Init
    // returns.
    EXPECT_FALSE(weapon->Init(99, Weapon));
    EXPECT_FALSE(weapon->Init(0, 14));

    // Cards and traps are their bases until their families exist.
    std::unique_ptr<IItemImpl> tag(CreateItemImpl(21, Tag));
    EXPECT_NE(dynamic_cast<CTagImpl*>(tag.get()), nullptr);
    EXPECT_EQ(CreateItemImpl(22, Tag), nullptr);
    std::unique_ptr<IItemImpl> container(CreateItemImpl(14, Sukima));
    EXPECT_NE(dynamic_cast<CSukimaImpl*>(container.get()), nullptr);
    std::unique_ptr<IItemImpl> card(CreateItemImpl(40, Card));
    EXPECT_NE(dynamic_cast<CCardImpl*>(card.get()), nullptr);
    for (std::int16_t kind = 0; kind < 22; ++kind) {
        // This cast is unchecked, so it holds only while kinds 0 to 21 are all made as a
        // CTrapImpl.
        auto* trap = static_cast<CTrapImpl*>(registry->CreateItem(Trap, kind));
        // The conditional binds looser than ||, so either named kind picks 1 and the others are
        // expected to start hidden.
        EXPECT_EQ(trap->revealed, kind == CTrapImpl::kWarpTrap || kind == CTrapImpl::kSukimaTrap ? 1 : 0) << kind;
    }
}

TEST_F(ItemCore, ValidateKeepsWhatACategoryMayHoldAndStripsTheBarredAbilities)
{
    IItemImpl* orb = Make(Orb, 3);
    IItemImpl* amulet = Make(Amulet, 0);
    IItemImpl* drug = Make(Drug, 0);
    // One status word goes to three categories, so the differing results come from Validate alone.
    // It clears what a category may not hold and still returns true: only the amulet keeps
    // kItemEquipped.
    for (IItemImpl* item : {orb, amulet, drug})
        item->SetStatusWord(kItemEquipped | kItemUnidentified | 0x1200);
    EXPECT_TRUE(orb->Validate());
    EXPECT_TRUE(amulet->Validate());
    EXPECT_TRUE(drug->Validate());
    EXPECT_EQ(orb->GetStatus(), 0);
    EXPECT_EQ(amulet->GetStatus(), kItemEquipped);
    EXPECT_EQ(drug->GetStatus(), 0);

    // An amulet may be equipped, yet this one loses the bit, so Validate weighs the disguise as
    // well as the category.
    IItemImpl* disguised = Make(Amulet, 1);
    disguised->SetStatusWord(kItemEquipped);
    disguised->SetDisguise(2, 5);
    EXPECT_TRUE(disguised->Validate());
    EXPECT_FALSE(disguised->HasStatus(kItemEquipped));

    // Barred ids, the negative one included, are stripped as a repair, so the item stays valid.
    // Ten go in, and 40, 44 and 60 remain in their old order.
    IItemImpl* listed = Make(Amulet, 2, {40, 7, -3, 14, 25, 44, 32, 141, 154, 60});
    EXPECT_TRUE(listed->Validate());
    EXPECT_EQ(listed->GetAbilities(), (std::vector<std::int16_t>{40, 44, 60}));

    // An ability meant for other gear is not stripped: it fails the whole item, even beside one
    // that fits.
    EXPECT_TRUE(Make(Weapon, 0, {3, 86})->Validate());
    EXPECT_FALSE(Make(Weapon, 0, {3, 20})->Validate()) << "a shield ability on a weapon";
    EXPECT_FALSE(Make(Shield, 0, {3})->Validate()) << "a weapon ability on a shield";

    // Capacity fails in two ways: two abilities overflow a capacity of 1, and a capacity of 21 is
    // refused though no abilities were given.
    IItemImpl* crowded = Make(Amulet, 3, {40, 41});
    crowded->SetCapacityValue(1);
    EXPECT_FALSE(crowded->Validate());
    IItemImpl* wide = Make(Amulet, 3);
    wide->SetCapacityValue(21);
    EXPECT_FALSE(wide->Validate());
}

TEST_F(ItemCore, AbilityListOperationsKeepOrderAndCapacity)
{
    IItemImpl* amulet = Plain(Amulet, 0, {10, 11, 12}, 3);
    std::vector<std::int16_t> taken;
    // The numbers are positions, not ability ids: 0 and 2 pick out 10 and 12.
    amulet->TakeAbilitiesAt(taken, {0, 2});
    EXPECT_EQ(taken, (std::vector<std::int16_t>{10, 12}));
    EXPECT_EQ(amulet->GetAbilities(), (std::vector<std::int16_t>{11}));

    IItemImpl* full = Plain(Amulet, 1, {1, 2, 3, 4}, 2);
    // The list starts over its capacity of 2. Taking position 1 removes 2 and leaves 1, 3, 4; the
    // capacity then drops 4, which is handed back too. The earlier 10 and 12 are gone, so the call
    // empties the output vector first.
    full->TakeAbilitiesAt(taken, {1});
    EXPECT_EQ(taken, (std::vector<std::int16_t>{2, 4})) << "then what the capacity dropped";
    EXPECT_EQ(full->GetAbilities(), (std::vector<std::int16_t>{1, 3}));

    // Replacing returns the displaced ability, or -1 when the position is past the end, in which
    // case nothing is stored.
    EXPECT_EQ(full->ReplaceAbilityAt(1, 9), 3);
    EXPECT_EQ(full->ReplaceAbilityAt(2, 9), -1);
    EXPECT_EQ(full->GetOrbAt(1), 9);
    EXPECT_EQ(full->GetOrbAt(-1), -1);
    // This takes an ability id: from {1, 9} it removes the 1, where a position would have removed
    // the 9.
    full->RemoveAbility(1);
    EXPECT_EQ(full->GetAbilities(), (std::vector<std::int16_t>{9}));
}

TEST_F(ItemCore, ConflictsConsultOnlyTheAddedAbilitysExclusionsAndCount)
{
    // The check is one-way. Adding 67 to a holder of 68 conflicts, but the reverse passes, so the
    // order of adding decides. Capacity 5 leaves room throughout.
    IItemImpl* masochist = Make(Amulet, 0, {68}, 5);
    EXPECT_TRUE(CheckAbilityConflict(masochist, 67));
    IItemImpl* sadist = Make(Amulet, 1, {67}, 5);
    EXPECT_FALSE(CheckAbilityConflict(sadist, 68)) << "68 names no exclusions";
    IItemImpl* bagua = Make(Amulet, 2, {41}, 5);
    EXPECT_TRUE(CheckAbilityConflict(bagua, 41));
    EXPECT_FALSE(CheckAbilityConflict(bagua, 40));
    EXPECT_TRUE(CheckAbilityConflict(bagua, 203));
    // Ability 40 was allowed just above, so the missing table alone turns the answer. Later table
    // lookups in this test would fail too.
    FreeItemDescTables();
    EXPECT_TRUE(CheckAbilityConflict(bagua, 40)) << "without the table nothing may be added";
}

TEST_F(ItemCore, SameAsIgnoresTheBitsStorageDoesNotKeep)
{
    IItemImpl* a = Make(Drug, 4);
    IItemImpl* b = Make(Drug, 4);
    b->SetStatus(kItemFrozen | kItemUnidentified | kItemForgotten);
    b->SetDisguise(-1, 7);
    EXPECT_TRUE(a->SameAs(b));
    b->SetStatus(kItemBlessed);
    EXPECT_FALSE(a->SameAs(b));
    IItemImpl* c = Make(Drug, 4);
    // The copy carries the blessed bit over, which makes c equal to b; a source of another kind is
    // refused.
    ASSERT_TRUE(c->CopyFrom(b));
    EXPECT_TRUE(c->SameAs(b));
    EXPECT_FALSE(c->CopyFrom(Make(Drug, 5)));
}

TEST_F(ItemCore, UseFlagsFollowTheTablesAndTheFixedCategoryRules)
{
    struct Case {
        std::int32_t category, kind;
        std::uint32_t flags;
        bool expected;
    };
    const Case cases[] = {
        {Orb, 5, kUseChoose, true},       {Orb, 5, kUseDirect, false},   {Orb, 5, kUseDirect | kUseChoose, false},
        {Sukima, 0, kUseDirect, true},    {Sukima, 0, kUseChoose, false}, {Drug, 0, kUseDirect, true},
        {Drug, 0, kUseChoose, false},     {Drug, 2, kUseDirect | kUseChoose, true},
        {Food, 99, kUseDirect, true},     {Food, 99, kUseChoose, false},  // no table: DIRECT alone
    };
    // Asking for both bits needs both: orb 5 has only kUseChoose and fails, while drug 2 passes.
    for (const Case& c : cases)
        EXPECT_EQ(CheckItemUseFlags(c.category, c.kind, c.flags), c.expected) << c.category << "/" << c.kind << "/" << c.flags;
    EXPECT_TRUE(SukimaKindHasFlags(3, 2));
    EXPECT_FALSE(SukimaKindHasFlags(3, 1));
    EXPECT_FALSE(SukimaKindHasFlags(15, 1));
    EXPECT_TRUE(AbilityHasFlags(86, kOrbWeapon | kOrbShield));
    // An id out of range fails even when no flags are asked for, so an empty mask is no way past
    // the bounds.
    EXPECT_FALSE(AbilityHasFlags(-1, 0));
}

TEST_F(ItemCore, NamingFollowsCategoryAndIdentification)
{
    // With nothing identified, whether an item can be named depends on its category alone.
    registry->UnidentifyAll();
    IItemImpl* drug = Make(Drug, 1);
    IItemImpl* food = Make(Food, 1);
    IItemImpl* weapon = Make(Weapon, 1);
    IItemImpl* sukima = Make(Sukima, 1);
    EXPECT_TRUE(drug->CanBeNamed());
    EXPECT_FALSE(food->CanBeNamed());
    EXPECT_FALSE(weapon->CanBeNamed());
    EXPECT_TRUE(sukima->CanBeNamed());
    drug->SetGivenName("A");
    EXPECT_STREQ(drug->GetDisplayName(), "A");
    EXPECT_STREQ(drug->GetReading(), "【？？？】");
    drug->Identify();
    EXPECT_FALSE(drug->CanBeNamed());
    EXPECT_STREQ(drug->GetDisplayName(), "item4-1");
    // A name given after identification is accepted but not shown, because the real name takes
    // precedence.
    drug->SetGivenName("B");
    EXPECT_STREQ(drug->GetDisplayName(), "item4-1");
    EXPECT_STREQ(drug->GetReading(), "reading");
}

TEST_F(ItemCore, SellableNeedsAPaidItemOfASellingCategoryWithAPrice)
{
    EXPECT_FALSE(Plain(Drug, 0, {}, 0)->IsSellable()) << "the base sells for nothing";
    EXPECT_TRUE(Make(Drug, 0)->IsSellable()) << "a drug sells at its table's price";
    // This is the same drug that sold above, so the unpaid mark alone stops the sale.
    IItemImpl* unpaid = Make(Drug, 0);
    unpaid->SetUnpaid();
    EXPECT_FALSE(unpaid->IsSellable());
    EXPECT_FALSE(Make(Trap, 0)->IsSellable());
}

} // namespace
