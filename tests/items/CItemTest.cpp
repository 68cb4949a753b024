/*
 * Drives lying and carried items through their real classes, with the random rolls, the messages
 * and the data archive supplied by the tests. An item is made by the registry and then handed to a
 * holder: a floor object, an inventory or the storage. The tests follow its holder kind and the
 * holders' lists as it moves, is saved or is released. FloorItem sets up the object manager and
 * the actors' run context, and CarriedItems adds the storage on top. The action manager and the
 * storage factory are static settings, so each tear-down takes back what its set-up installed.
 */
#include "ItemTestTables.h"

#include "app/Deserializer.h"
#include "app/SaveFileCodec.h"
#include "app/Serializer.h"
#include "game/actions/CActionManager.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionFixture.h"
#include "game/objects/CGameObjManager.h"
#include "items/CItem.h"
#include "items/ItemKindHandler.h"
#include "items/CInventory.h"
#include "items/StorageItemManager.h"
#include "items/CTrapImpl.h"
#include "items/ItemActorHost.h"
#include "support/RecordingMessageWindow.h"
#include "support/ScriptedRandom.h"
#include "support/SynchronousWorkerPool.h"
#include "support/TestDataArchive.h"

#include <algorithm>

namespace {

class FloorItem : public ItemTest {
protected:
    void SetUp() override
    {
        // The base fixture starts first and ends last, so the registry is there for as long as
        // floor objects may hold items.
        ItemTest::SetUp();
        // The archive is made before LoadResources runs, so that the actor pack is there to be
        // read.
        archive = std::make_unique<TestDataArchive>(std::vector<TestDataArchive::Entry>{
            {"actor.spk", TestDataArchive::ScriptPack({kScript})},
        });
        ASSERT_TRUE(manager.LoadResources(0, nullptr));
        CItem::SetActionManager(&actions);
    }
    void TearDown() override
    {
        // The static pointer is cleared because `actions` dies with this fixture. The manager is
        // cleared before the base tears down, since floor objects take their items out of the
        // registry as they go.
        CItem::SetActionManager(nullptr);
        manager.ClearAll(false);
        ItemTest::TearDown();
    }
    // The manager owns the actor, so callers do not delete it. The run context set here is how the
    // actor reaches this fixture's scripted random source and host.
    CActor* Actor(std::int32_t category)
    {
        CActor* actor = manager.CreateActor(5, 0, category, 0, 0, false);
        actor->run = &run;
        return actor;
    }

    Kavra::Testing::SynchronousWorkerPool pool;
    std::unique_ptr<TestDataArchive> archive;
    std::uint32_t counter = 0;
    // It takes `counter`, as each CItem made here does, so `counter` must be declared before it:
    // members are initialised in declaration order.
    CGameObjManager manager{counter};
    CActionManager actions;
    ItemActorHost host;
    ScriptedRandom random;
    ActorRunContext run{&random, &host};
};

TEST_F(FloorItem, CellsFollowCategoryAndKind)
{
    struct Case {
        std::int32_t category, kind, cell, lift;
    };
    // The kind decides within a category: amulet 0 gives cell 2 and amulet 28 gives cell 13. The
    // lift goes by the cell alone, so Other items get 16 at cells 9 and 10 but 0 at cell 11.
    const Case cases[] = {
        {Weapon, 5, 0, 0}, {Amulet, 0, 2, 0}, {Amulet, 28, 13, 0}, {Drug, 3, 4, 16}, {Orb, 100, 8, 16},
        {Other, kOtherMoney, 10, 16}, {Other, kOtherEndowedMoney, 10, 16}, {Other, 2, 11, 0}, {Other, 0, 9, 16},
        {Trap, 3, 20, 0}, {Power, 1, 16, 16}, {Stair, 0, 14, 16}, {Newspaper, 0, 14, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemSpriteCell(c.category, c.kind), c.cell) << c.category << " " << c.kind;
        // The lift is asked for the expected cell, not the computed one, so a wrong cell does not
        // also fail this check.
        EXPECT_EQ(ItemSpriteLift(c.cell), c.lift) << c.cell;
    }
}

TEST_F(FloorItem, StairsWrapTheirPhaseAndTheFloorObjectSavesItsItem)
{
    CItem stairs(counter);
    stairs.SetItem(registry->CreateItem(Stair, 0));
    stairs.InitSprite(nullptr);
    // Seventeen steps of 0.05 add up to 0.85. The phase ends near 0.05, so a full 0.8 has been
    // taken off, and the tolerance absorbs the float rounding of the sum.
    for (int step = 0; step < 17; ++step)
        stairs.Update(0.05f);
    EXPECT_NEAR(stairs.GetStairPhase(), 0.05f, 1e-4f);
    EXPECT_EQ(StairFrame(stairs.GetStairPhase()), 1);
    EXPECT_EQ(stairs.GetItem()->GetHolderKind(), eItemHolder::Floor);

    CItem empty(counter);
    EXPECT_STREQ(empty.GetName(), "");
    Serializer out;
    // The registry is written before the floor objects and read back in the same order, because a
    // loaded object looks its item up by serial among the items already loaded.
    registry->Save(out);
    empty.Save(out);
    stairs.Save(out);
    Deserializer in;
    in.Bytes = out.Bytes;
    in.Version = 0x10001;
    registry->Load(in);
    CItem loadedEmpty(counter), loaded(counter), twice(counter);
    loadedEmpty.Load(in);
    // Remembers where the stairs' record begins, so that it can be read twice. By the second read
    // `loaded` holds the item, and one item must not end up with two holders.
    const std::int32_t at = in.Position;
    loaded.Load(in);
    in.Position = at;
    twice.Load(in); // the same serial again binds nothing
    EXPECT_EQ(loadedEmpty.GetItem(), nullptr);
    ASSERT_NE(loaded.GetItem(), nullptr);
    EXPECT_EQ(loaded.GetItem()->GetCategory(), Stair);
    EXPECT_EQ(twice.GetItem(), nullptr);
}

TEST_F(FloorItem, ReleasingTheItemKeepsItAliveAndTheObjectEmpty)
{
    CItem lying(counter);
    IItemImpl* drug = lying.SetItem(registry->CreateItem(Drug, 4));
    EXPECT_EQ(lying.ReleaseItem(), drug);
    EXPECT_EQ(lying.GetItem(), nullptr);
    EXPECT_EQ(drug->GetHolderKind(), eItemHolder::None);
    const auto& items = registry->Items();
    EXPECT_NE(std::find(items.begin(), items.end(), drug), items.end()) << "still registered";
    EXPECT_EQ(lying.ReleaseItem(), nullptr);
    // A released item has no holder left to destroy it, so whoever released it must do so.
    registry->DestroyItem(drug, false);
}

TEST_F(FloorItem, OnlyTheLeaderSpringsAHiddenTrap)
{
    CItem floorTrap(counter);
    auto* trap = static_cast<CTrapImpl*>(registry->CreateItem(Trap, 0));
    floorTrap.SetItem(trap);
    // The trap starts hidden, so it shows only when the argument is true. Once it is revealed
    // below, it shows for false as well.
    EXPECT_FALSE(floorTrap.IsVisible(false));
    EXPECT_TRUE(floorTrap.IsVisible(true));

    floorTrap.OnSteppedOn(Actor(kActorFriend), false);
    EXPECT_EQ(trap->revealed, 0);
    EXPECT_EQ(actions.QueuedCount(), 0u);

    random.QueueRange(1, 100, 100); // a forced step rolls too, and springs whatever it rolls
    floorTrap.OnSteppedOn(Actor(kActorPlayer), true);
    EXPECT_EQ(trap->revealed, 1);
    EXPECT_EQ(trap->forced, 1);
    // Springing the trap only queues an action. Nothing here runs the queue, so the count stays at
    // one.
    EXPECT_EQ(actions.QueuedCount(), 1u);
    EXPECT_TRUE(floorTrap.IsVisible(false));
}

} // namespace

namespace {

TEST_F(FloorItem, TheObjectListsSaveAndReloadLyingItems)
{
    ItemKindHandler handler;
    // The manager goes on pointing at this local handler, so the test takes it off again before
    // the handler goes out of scope.
    manager.SetKindHandler(kGameObjItem, &handler);
    auto* lying = new CItem(counter);
    ASSERT_TRUE(manager.Adopt(lying));
    lying->SetItem(registry->CreateItem(Drug, 4));
    ASSERT_TRUE(manager.Adopt(new CItem(counter))); // a floor item without an item

    Serializer out;
    registry->Save(out);
    manager.Save(out);
    // Emptying both the lists and the registry first makes sure that whatever is found after
    // loading came from the saved bytes.
    manager.ClearAll(false);
    EXPECT_TRUE(registry->Items().empty()); // the floor items took their items along

    Deserializer in;
    in.Bytes = out.Bytes;
    in.Version = SaveFileCodec::kCurrentVersion;
    registry->Load(in);
    manager.Load(in);
    EXPECT_FALSE(in.Failed());
    ASSERT_EQ(manager.Count(kGameObjItem), 2);
    ItemActorHost items;
    IGameObj* first = manager.First(kGameObjItem);
    ASSERT_NE(items.FloorItemOf(first), nullptr);
    EXPECT_EQ(items.FloorItemCategory(first), Drug);
    EXPECT_EQ(items.FloorItemOf(first)->GetKind(), 4);
    // The order of the list survives the save: the drug's object comes first, and the one without
    // an item second, still empty.
    EXPECT_EQ(items.FloorItemOf(CGameObjManager::Next(first)), nullptr);
    manager.ClearAll(false);
    manager.SetKindHandler(kGameObjItem, nullptr);
}

} // namespace

namespace {

class CarriedItems : public FloorItem {
protected:
    void SetUp() override
    {
        FloorItem::SetUp();
        // The factory has to be in place before the storage is created. `storage` is a plain
        // pointer that does not own the manager and is good only until DeleteStorageItemManager.
        StorageItemManagers::SetFactory([] { return std::unique_ptr<ItemStorageBase>(std::make_unique<StorageItemManager>()); });
        CreateStorageItemManager();
        storage = ItemStorage();
        run.messages = &log;
    }
    void TearDown() override
    {
        // The actors and their inventories go while the storage still stands; the base tear-down
        // then finds the manager already empty.
        manager.ClearAll(false);
        DeleteStorageItemManager();
        StorageItemManagers::SetFactory({});
        FloorItem::TearDown();
    }
    StorageItemManager* storage = nullptr;
    RecordingMessageWindow log;
};

TEST_F(CarriedItems, AFullStorageLeavesReturnedItemsCarried)
{
    CActor* leader = Actor(kActorPlayer);
    CInventory& inventory = InventoryOf(*leader);
    // This weapon stack is full, so the sword is refused and stays carried. The drug opens a stack
    // of its own, which makes two stacks and one message.
    storage->AddNew(Weapon, 1)->count = StorageItemManager::kMaxStackCount;
    IItemImpl* sword = inventory.CreateItem(Weapon, 1);
    inventory.CreateItem(Drug, 3);
    inventory.ReturnToStorage();
    ASSERT_EQ(inventory.Count(), 1);
    EXPECT_EQ(inventory.Items()[0], sword);
    EXPECT_EQ(sword->GetHolderKind(), eItemHolder::Inventory);
    EXPECT_EQ(storage->CountStacks(), 2);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, kStorageFullMessage);
}

TEST_F(CarriedItems, PartnerAmuletsAreKeptOncePerPartnerAndWaitForRoom)
{
    CActor* suwako = Actor(kActorFriend);
    suwako->status.type = 58;
    CInventory& inventory = InventoryOf(*suwako);
    IItemImpl* amulet = inventory.CreateItem(Amulet, 30);
    amulet->Equip();
    EXPECT_TRUE(storage->KeepPartnerAmulet(suwako));
    EXPECT_EQ(amulet->GetHolderKind(), eItemHolder::Aside);
    EXPECT_EQ(inventory.Count(), 0);
    IItemImpl* second = inventory.CreateItem(Amulet, 31);
    second->Equip();
    // False does not mean that nothing happened: the second amulet leaves the inventory all the
    // same.
    EXPECT_FALSE(storage->KeepPartnerAmulet(suwako)); // the key keeps one already: the new one goes
    EXPECT_EQ(inventory.Count(), 0);

    // Twenty items fill the inventory, so the kept amulet has no place to return to until one of
    // them is destroyed.
    for (int n = 0; n < 20; ++n)
        inventory.CreateItem(Food, 0);
    EXPECT_FALSE(storage->ReturnPartnerAmulet(suwako));
    ASSERT_EQ(storage->PartnerAmulets().size(), 1u); // refused, still kept
    inventory.DestroyAt(0);
    EXPECT_TRUE(storage->ReturnPartnerAmulet(suwako));
    EXPECT_TRUE(storage->PartnerAmulets().empty());
    // The amulet that comes back is the first one, and it is worn again without a call to Equip.
    EXPECT_EQ(suwako->GetAmulet(), amulet);
    EXPECT_TRUE(amulet->HasStatus(kItemEquipped));
}

} // namespace
