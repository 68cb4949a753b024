/*
 * Checks what the registry and an inventory do with items over a run: making, refusing, sorting,
 * collecting, storing, keeping aside and destroying them. The fixture's bag belongs to no actor,
 * and the registry sends returned items to a RecordingStorage that the tests can look into. Coins
 * and Box stand in for money and containers. An item is listed in the registry, in its holder, or
 * in both, and much of the checking is that the two lists agree after a move.
 */
#include "ItemTestTables.h"

#include "app/Deserializer.h"
#include "app/GameProgressData.h"
#include "app/SaveGame.h"
#include "app/SaveSlot.h"
#include "app/SerializeObject.h"
#include "app/Serializer.h"
#include "items/CInventory.h"
#include "items/CPlainItemImpl.h"
#include "items/IItemStorageSink.h"
#include "dungeon/DropRow.h"
#include "engine/random/KaXorshiftRandomGenerator.h"
#include "support/TempDirectory.h"

namespace {

// Coins with an amount, as the money family will make them.
class Coins : public CPlainItemImpl {
public:
    // Init takes the kind before the category, the reverse of CreateItem.
    explicit Coins(std::int32_t amount) : amount_(amount) { Init(kOtherMoney, Other); }
    std::int32_t GetAmount() const override { return amount_; }

private:
    std::int32_t amount_;
};

// A container that lists its contents, as the container family will.
class Box : public CPlainItemImpl {
public:
    // Only the address of the list is given out. Box deletes nothing itself; the registry walks
    // this list to destroy or free what lies inside.
    std::vector<IItemImpl*>* Contents() override { return &contents; }
    std::vector<IItemImpl*> contents;
};

struct RecordingStorage : IItemStorageSink {
    // Items sent to storage leave the registry, so this class owns them and has to delete them.
    ~RecordingStorage() override
    {
        for (IItemImpl* item : items)
            delete item;
    }
    void AddItem(IItemImpl* item) override { items.push_back(item); }
    void SortStacks() override { ++sorts; }
    std::vector<IItemImpl*> items;
    int sorts = 0;
};

class Inventory : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        registry->SetStorage(&storage);
    }
    void TearDown() override
    {
        // The bag outlives TearDown as a member, so it is emptied here, while the base fixture
        // still has the registry.
        bag.DestroyAll();
        ItemTest::TearDown();
    }
    // Links both ways: the box lists the item and the item names the box as its holder. The cast
    // is unchecked, so `box` must really be a Box.
    Box* Contain(IItemImpl* box, IItemImpl* item)
    {
        auto* container = static_cast<Box*>(box);
        container->contents.push_back(item);
        item->SetHolder(eItemHolder::Sukima, container);
        return container;
    }
    RecordingStorage storage;
    CInventory bag{nullptr};
};

TEST_F(Inventory, ANewItemOfAnUnlistedPairIsJunk)
{
    // A pair without a table entry gives a registered junk item, not null, so a caller cannot
    // count on getting the category it asked for. A negative category and a kind past the end,
    // such as drug 99, go the same way.
    IItemImpl* junk = registry->CreateItem(Newspaper, 0);
    EXPECT_EQ(junk->GetCategory(), Other);
    EXPECT_EQ(junk->GetKind(), kOtherJunk);
    EXPECT_EQ(registry->Items().back(), junk);
    EXPECT_EQ(registry->CreateItem(-1, 0)->GetKind(), kOtherJunk);
    EXPECT_EQ(registry->CreateItem(Drug, 99)->GetCategory(), Other);
}

TEST_F(Inventory, DropRowsRollAValueOnlyForTheCategoriesThatTakeOne)
{
    struct Case {
        std::uint8_t category, kind;
        int draws; ///< coins roll their own amount when made, before the row's roll
    };
    const Case cases[] = {{Weapon, 0, 1}, {Shield, 1, 1}, {Tag, 2, 1},   {Sukima, 3, 1}, {Power, 0, 1},
                          {Other, 1, 2},  {Other, 6, 1},  {Drug, 4, 0},  {Card, 5, 0},   {Orb, 9, 0}};
    for (const Case& c : cases) {
        // The twin starts from the same seed and is advanced by the expected number of draws. The
        // next values agree only if making the item used that many: for Other 1 two, for Drug 4
        // none.
        pump.GetRandom().Seed(77);
        Kavra::Random::KaXorshiftRandomGenerator twin;
        twin.Seed(77);
        DropRow row;
        row.Category = c.category;
        row.Kind = c.kind;
        row.Min = 3;
        row.Max = 9;
        IItemImpl* item = registry->CreateFromDropRow(row);
        EXPECT_EQ(item->GetCategory(), c.category);
        for (int i = 0; i < c.draws; ++i)
            twin.Next();
        EXPECT_EQ(pump.GetRandom().Next(), twin.Next()) << int(c.category) << "/" << int(c.kind);
    }
}

TEST_F(Inventory, TheTwentyFirstItemIsRefusedAndStaysWhereItWas)
{
    CInventory other(nullptr);
    for (int i = 0; i < 20; ++i)
        ASSERT_NE(bag.CreateItem(Drug, 0), nullptr);
    IItemImpl* extra = other.CreateItem(Food, 0);
    // A refused Add must leave the item with its old holder, or it would be lost to both bags.
    EXPECT_EQ(bag.Add(extra), nullptr);
    EXPECT_EQ(other.IndexOf(extra), 0);
    EXPECT_EQ(bag.Count(), 20);
    const std::size_t registered = registry->Items().size();
    EXPECT_EQ(bag.CreateItem(Drug, 1), nullptr);
    EXPECT_EQ(registry->Items().size(), registered) << "the refused new item is destroyed";
    // Here -1 matches any category and any kind, so the call asks whether there is anything at
    // all: no for a new inventory, yes for the full bag.
    EXPECT_FALSE(CInventory(nullptr).Contains(-1, -1, false));
    EXPECT_TRUE(bag.Contains(-1, -1, false));
}

TEST_F(Inventory, SortingPutsEquippedThenCategoryThenIdentifiedFirst)
{
    registry->UnidentifyAll();
    IItemImpl* weapon = bag.CreateItem(Weapon, 0);
    IItemImpl* shield = bag.CreateItem(Shield, 0);
    shield->SetStatus(kItemEquipped);
    IItemImpl* hiddenDrug = bag.CreateItem(Drug, 3);
    IItemImpl* knownDrug = bag.CreateItem(Drug, 9);
    // Only kind 9 is identified after everything was hidden, so it sorts ahead of drug 3 in spite
    // of its higher kind.
    registry->IdentifyKind(Drug, 9);
    IItemImpl* food = bag.CreateItem(Food, 2);
    bag.Sort();
    // The equipped shield passes the weapon, though weapons otherwise come first. The rest follow
    // by category, and the two drugs by whether they are identified.
    EXPECT_EQ(bag.Items(), (std::vector<IItemImpl*>{shield, weapon, food, knownDrug, hiddenDrug}));
    EXPECT_FALSE(CompareInventoryItems(nullptr, weapon));
    // A sort needs a strict order, in which an item never comes before itself.
    EXPECT_FALSE(CompareInventoryItems(weapon, weapon));
}

TEST_F(Inventory, CollectingMoneySumsWideAndCapsThePurse)
{
    pump.GetProgressData()->Purse = 999'999'000;
    // Two amounts of 2,000,000,000 make 4,000,000,000, more than a 32-bit signed integer holds, so
    // the sum must be taken in a wider type before the cap is applied.
    bag.Add(new Coins(2'000'000'000));
    bag.Add(new Coins(2'000'000'000));
    bag.CreateItem(Drug, 0);
    bag.CollectMoney();
    EXPECT_EQ(pump.GetProgressData()->Purse, GameProgressData::kMaxMoney);
    EXPECT_EQ(bag.Count(), 1);

    pump.GetProgressData()->Purse = 10;
    bag.Add(new Coins(5'000));
    bag.CollectMoney();
    EXPECT_EQ(pump.GetProgressData()->Purse, 5'010);
}

TEST_F(Inventory, MoneyCollectedAfterALoadedGameStillReachesThePurse)
{
    // Loading a save replaces the registry by one the program's factory makes unbound; the
    // new registry must keep the game's services the old one had.
    struct NoFloor final : SerializeObject {
        void Save(Serializer&) const override {}
        void Load(Deserializer&) override {}
    };
    // LoadGame makes its new registry through this factory, so it has to be set before the load.
    DungeonItemManagers::SetFactory([] { return std::unique_ptr<CItemManager>(std::make_unique<CDungeonItemManager>()); });
    TempDirectory folder;
    Serializer out;
    WriteGameRecord(*pump.GetProgressData(), NoFloor{}, out);
    ASSERT_TRUE(out.WriteFile(folder.File("000.sav")));
    ASSERT_TRUE(LoadGame(*pump.GetProgressData(), SaveSlot(folder.Path().string(), 0)));

    // Set after the load, which brings the progress data back from the record. With 300 collected
    // the purse must reach 310.
    pump.GetProgressData()->Purse = 10;
    bag.Add(new Coins(300));
    bag.CollectMoney();
    EXPECT_EQ(pump.GetProgressData()->Purse, 310);
}

TEST_F(Inventory, DestroyingAContainerTakesItsContentsAtEveryDepth)
{
    auto* outer = new Box;
    ASSERT_TRUE(outer->Init(0, Sukima));
    auto* inner = new Box;
    ASSERT_TRUE(inner->Init(1, Sukima));
    IItemImpl* drug = Make(Drug, 0);
    // The drug lies two levels down and is reached only through `inner`, so destroying `outer` has
    // to go through the contents recursively.
    Contain(outer, inner);
    Contain(inner, drug);
    const std::size_t before = registry->Items().size();
    registry->DestroyItem(outer, false); // the boxes are not registered; the drug is
    EXPECT_EQ(registry->Items().size(), before - 1);
}

TEST_F(Inventory, TheEndOfAFloorSendsRestorationToStorageAndDropsTheRest)
{
    LoadEquipmentTables(); // two slots
    // Ability 94 sends an item to storage at the end of a floor and is used up by it: {94, 3}
    // arrives as {3}. The unpaid weapon has it too, but is dropped.
    IItemImpl* restoring = Make(Weapon, 0, {94, 3});
    IItemImpl* unpaid = Make(Weapon, 1, {94});
    unpaid->SetUnpaid();
    IItemImpl* carried = bag.CreateItem(Drug, 0);
    carried->SetStatus(kItemUnpaid | kItemFrozen);
    auto* floorBox = new Box;
    ASSERT_TRUE(floorBox->Init(2, Sukima));
    IItemImpl* boxed = Make(Food, 0);
    Contain(floorBox, boxed);

    registry->PurgeOnLeave();
    // Only the carried drug stays registered, with its unpaid and frozen marks cleared. The
    // restored weapon now belongs to the storage, and the boxed food is gone.
    EXPECT_EQ(registry->Items(), std::vector<IItemImpl*>{carried});
    ASSERT_EQ(storage.items, std::vector<IItemImpl*>{restoring});
    EXPECT_EQ(restoring->GetAbilities(), std::vector<std::int16_t>{3});
    EXPECT_FALSE(carried->HasStatus(kItemUnpaid | kItemFrozen));
    EXPECT_TRUE(floorBox->contents.empty()) << "a container on no holder lets its contents go";
    delete floorBox;
}

TEST_F(Inventory, KeptItemsComeBackByFloorKeyInOrder)
{
    IItemImpl* a = Make(Drug, 0);
    IItemImpl* b = Make(Drug, 1);
    IItemImpl* c = Make(Drug, 2);
    registry->KeepAside(a, 3);
    registry->KeepAside(b, 4);
    registry->KeepAside(c, 3);
    EXPECT_EQ(a->GetHolderKind(), eItemHolder::Aside);
    std::vector<IItemImpl*> out;
    // Takes only what was kept under key 3, in the order it was kept; `b` waits under key 4 until
    // DestroyKeptItems.
    registry->TakeKeptItems(out, 3);
    EXPECT_EQ(out, (std::vector<IItemImpl*>{a, c}));
    EXPECT_EQ(c->GetHolderKind(), eItemHolder::None);
    registry->DestroyKeptItems();
    EXPECT_EQ(std::count(registry->Items().begin(), registry->Items().end(), b), 0);
    // Taken items are registered but have no holder, which is what PurgeDetached removes.
    registry->PurgeDetached();
    EXPECT_TRUE(registry->Items().empty());
}

TEST_F(Inventory, ReturningToStorageKeepsPaidItemsAndDestroysUnpaidOnes)
{
    IItemImpl* paid = bag.CreateItem(Drug, 0);
    bag.CreateItem(Drug, 1)->SetUnpaid();
    bag.ReturnToStorage();
    EXPECT_EQ(bag.Count(), 0);
    EXPECT_EQ(storage.items, std::vector<IItemImpl*>{paid});
    EXPECT_EQ(storage.sorts, 1);
    EXPECT_TRUE(registry->Items().empty()) << "storage owns what it took";
}

TEST_F(Inventory, RunStartAndEndIdentifyAndTheBlockTravelsWithTheRegistry)
{
    registry->UnidentifyAll();
    IItemImpl* drug = bag.CreateItem(Drug, 5);
    drug->SetGivenName("kusuri");
    EXPECT_TRUE(drug->IsUnidentified());
    Serializer out;
    // Saved while the drug is still hidden and named. IdentifyAll then drops the whole
    // identification block, so the alias found at the end can only come from the load.
    registry->Save(out);
    registry->IdentifyAll();
    EXPECT_FALSE(drug->IsUnidentified());
    EXPECT_FALSE(registry->Identification().IsPresent());

    Deserializer in;
    in.Bytes = out.Bytes;
    // The bag is emptied before the load so that it does not hold on to an item from before it.
    bag.DestroyAll();
    registry->Load(in);
    EXPECT_STREQ(registry->Identification().GetAlias(Drug, 5), "kusuri");
    EXPECT_TRUE(registry->IsKindHidden(Drug, 5));
}

} // namespace
