#include "items/ItemTestTables.h"

#include "dungeon/map/CCell.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actions/CActionManager.h"
#include "items/CItem.h"
#include "items/CTrapImpl.h"
#include "support/AsciiFloor.h"
#include "support/RecordingMapHost.h"
#include "game/actions/ActionMakers.h"
#include "items/CInventory.h"
#include "items/StorageItemManager.h"
#include "items/kinds/COtherImpl.h"
#include "items/kinds/CSukimaImpl.h"
#include "items/kinds/CTagImpl.h"
#include "items/kinds/ExplosionSukima.h"
#include "support/RecordingTurnHooks.h"

#include <array>

namespace {

constexpr std::int32_t kDetonatingPowder = 17;

class SukimaKinds : public ItemActorTest {
protected:
    void SetUp() override
    {
        ItemActorTest::SetUp();
        LoadEquipmentTables();
        run.turns = &hooks;
        run.actions = &makers;
        makers.dropItem.Set([this](GridPoint at, IItemImpl* item, float) {
            drops.push_back({at, item});
            return true;
        });
        makers.detonate.Set([this](IGameObj*, GridPoint, std::int32_t size, std::int32_t cause, IItemImpl*, IGameObj*) {
            blasts.push_back({size, cause});
            return true;
        });
        SetShopDebtSink([this](std::int32_t amount) { debts.push_back(amount); });
        StorageItemManagers::SetFactory([] { return std::unique_ptr<ItemStorageBase>(std::make_unique<StorageItemManager>()); });
        CreateStorageItemManager();
    }
    void TearDown() override
    {
        DeleteStorageItemManager();
        StorageItemManagers::SetFactory({});
        SetShopDebtSink({});
        ItemActorTest::TearDown();
    }

    CSukimaImpl* Container(std::int32_t kind, std::int32_t places)
    {
        auto* container = dynamic_cast<CSukimaImpl*>(registry->CreateItem(Sukima, kind));
        EXPECT_NE(container, nullptr);
        container->SetCapacity(places);
        return container;
    }
    /// Puts the item in and plays the kind's reaction out; the lines logged.
    std::vector<std::string> PutIn(CSukimaImpl* container, IItemImpl* item)
    {
        EXPECT_EQ(container->Insert(item), item);
        CCommandController commands;
        container->OnInsert(&commands, actor, item, 0.2f);
        return Play(commands);
    }
    CTagImpl* MakeTag(std::int32_t uses)
    {
        auto* tag = dynamic_cast<CTagImpl*>(registry->CreateItem(Tag, CTagImpl::FreezeTag));
        tag->SetDropValue(uses);
        return tag;
    }

    RecordingTurnHooks hooks;
    ActionMakers makers;
    std::vector<std::pair<GridPoint, IItemImpl*>> drops;
    std::vector<std::array<std::int32_t, 2>> blasts;
    std::vector<std::int32_t> debts;
};

TEST_F(SukimaKinds, StrengtheningAndWeakeningChangeTheContentsOnEveryNewFloor)
{
    CSukimaImpl* strengthen = Container(CSukimaImpl::StrengthenSukima, 3);
    IItemImpl* weapon = Make(Weapon, 0);
    weapon->SetCorrection(2); // the table's fresh weapons reach +3 at most
    CTagImpl* full = MakeTag(10);
    strengthen->Insert(weapon);
    strengthen->Insert(full);
    strengthen->OnFloorChanged(0, 0, 1);
    EXPECT_EQ(weapon->GetCorrection(), 3);
    EXPECT_EQ(full->GetUses(), 10);

    CSukimaImpl* weaken = Container(CSukimaImpl::WeakenSukima, 3);
    IItemImpl* blade = Make(Weapon, 0);
    blade->SetCorrection(2);
    weaken->Insert(MakeTag(1));
    weaken->Insert(blade);
    weaken->OnFloorChanged(0, 0, 1);
    ASSERT_EQ(weaken->Contents()->size(), 1u) << "the spent tag is gone";
    EXPECT_EQ(weaken->GetContainedItem(0), blade);
    EXPECT_EQ(blade->GetCorrection(), 1);
    EXPECT_EQ(weaken->GetPlaces(), 2);
}

TEST_F(SukimaKinds, CombiningMergesIntoTheItemPutInBeforeAndSpendsThatPlace)
{
    CSukimaImpl* container = Container(CSukimaImpl::CombineSukima, 4);
    IItemImpl* base = Make(Weapon, 0, {}, 2);
    PutIn(container, base);
    EXPECT_EQ(container->FreePlaces(), 3) << "a lone item stays as it is";

    IItemImpl* material = Make(Weapon, 0, {1});
    material->SetStatus(kItemUnpaid);
    const std::int32_t price = material->GetBuyPrice();
    PutIn(container, material);
    ASSERT_EQ(container->Contents()->size(), 1u);
    EXPECT_TRUE(base->HasAbility(1));
    EXPECT_EQ(container->FreePlaces(), 2) << "one fewer than before the second insertion";
    EXPECT_EQ(debts, std::vector<std::int32_t>{price});

    // An item the base refuses stays beside it.
    IItemImpl* drug = registry->CreateItem(Drug, 0);
    PutIn(container, drug);
    EXPECT_EQ(container->Contents()->size(), 2u);
}

TEST_F(SukimaKinds, StorageChargesUnpaidGoodsAndDropsWhatItCannotKeep)
{
    StorageItemManager* storage = ItemStorage();
    ASSERT_NE(storage, nullptr);
    actor->cell = {4, 7};

    CSukimaImpl* container = Container(CSukimaImpl::StorageSukima, 3);
    IItemImpl* unpaid = registry->CreateItem(Drug, 1);
    unpaid->SetStatus(kItemUnpaid);
    const std::int32_t price = unpaid->GetBuyPrice();
    PutIn(container, unpaid);
    EXPECT_EQ(debts, std::vector<std::int32_t>{price});
    EXPECT_TRUE(container->Contents()->empty());
    EXPECT_EQ(container->GetPlaces(), 2);
    EXPECT_EQ(storage->CountStacks(), 0) << "unpaid goods never reach storage";

    // A paid item in a container still on the bill drops at the user's feet, not into nothing.
    container->SetStatus(kItemUnpaid);
    IItemImpl* paid = registry->CreateItem(Drug, 2);
    PutIn(container, paid);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].second, paid);
    EXPECT_EQ(drops[0].first, (GridPoint{4, 7}));
    container->ClearStatus(kItemUnpaid);
    container->RemoveAt(container->IndexOf(paid));

    // A full stack refuses: the item drops and the container keeps its place.
    for (int i = 0; i < StorageItemManager::kMaxStackCount; ++i)
        storage->AddNew(Drug, 3);
    IItemImpl* refused = registry->CreateItem(Drug, 3);
    std::vector<std::string> lines = PutIn(container, refused);
    EXPECT_EQ(lines, std::vector<std::string>{"そのアイテムは、これ以上、倉庫に入らない。"});
    EXPECT_EQ(drops.back().second, refused);
    EXPECT_EQ(container->GetPlaces(), 2);

    // Storage takes anything else and the place is spent.
    IItemImpl* kept = registry->CreateItem(Drug, 4);
    PutIn(container, kept);
    EXPECT_EQ(kept->GetHolderKind(), eItemHolder::Storage);
    EXPECT_EQ(container->GetPlaces(), 1);
}

TEST_F(SukimaKinds, FillingAHealingContainerHealsAndThenPutsTheUserToSleep)
{
    actor->status.maxHpBase = 100;
    actor->status.hp = 40;
    CSukimaImpl* container = Container(CSukimaImpl::HealingSukima, 3);
    PutIn(container, registry->CreateItem(Drug, 0));
    EXPECT_EQ(actor->status.hp, 100);
    EXPECT_FALSE(actor->conditions.IsActive(Sleep));
    container->Insert(registry->CreateItem(Drug, 0));
    std::vector<std::string> lines = PutIn(container, registry->CreateItem(Drug, 0));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "心が満たされたら、眠くなってきた……。");
    EXPECT_TRUE(actor->conditions.IsActive(Sleep));
}

TEST_F(SukimaKinds, BreakingContainersExplodeByTheirContentsAndDigestThemIntoOrbs)
{
    auto* explosion = dynamic_cast<ExplosionSukima*>(Container(CSukimaImpl::ExplosionSukima, 3));
    ASSERT_NE(explosion, nullptr);
    explosion->Insert(registry->CreateItem(Drug, kDetonatingPowder));
    explosion->Insert(registry->CreateItem(Drug, kDetonatingPowder));
    explosion->Insert(registry->CreateItem(Drug, 0));
    EXPECT_EQ(explosion->ExplosionSize(), 8);
    CCell landing;
    landing.X = 3;
    landing.Y = 3;
    CCommandController commands;
    explosion->OnThrown(&commands, actor, &landing, 0.12f);
    Play(commands);
    EXPECT_EQ(blasts, (std::vector<std::array<std::int32_t, 2>>{{8, 286}}));
    EXPECT_TRUE(explosion->Contents()->empty());

    CSukimaImpl* digestion = Container(CSukimaImpl::DigestionSukima, 2);
    digestion->Insert(Make(Weapon, 0, {1, 2, 3}));
    digestion->Insert(Make(Amulet, 0, {40}));
    digestion->OnThrown(&commands, actor, &landing, 0.12f);
    Play(commands);
    std::vector<std::int32_t> orbs;
    for (IItemImpl* item : *digestion->Contents()) {
        EXPECT_EQ(item->GetCategory(), Orb);
        orbs.push_back(item->GetKind());
    }
    EXPECT_EQ(orbs, (std::vector<std::int32_t>{1, 2, 3, 40}));
}

/// A container used on a floor: the fixture's actor stands at @ facing east.
class PullingSukima : public SukimaKinds {
protected:
    void SetUp() override
    {
        SukimaKinds::SetUp();
        manager.SetMap(&map);
        mapHost.Objects = &manager;
        CItem::SetActionManager(&actions);
        floor.SetMaker('@', [this](CDungeonMap&, GridPoint) -> IGameObj* { return actor; });
        ASSERT_TRUE(floor.Build({"#########",
                                 "#@+++++##",
                                 "#########"}));
        map.Leader = actor;
        actor->status.category = kActorPlayer; // only the player springs traps
        actor->SetFacing(2);
    }
    void TearDown() override
    {
        CItem::SetActionManager(nullptr);
        actions.ClearAll();
        manager.SetMap(nullptr);
        SukimaKinds::TearDown();
    }
    /// A floor item holding the item, put at x on the corridor.
    CItem* Lay(IItemImpl* item, std::int32_t x)
    {
        lying_.push_back(std::make_unique<CItem>(counter));
        CItem* lying = lying_.back().get();
        lying->SetItem(item);
        map.PutObject(x, 1, lying);
        return lying;
    }
    /// Uses the container and plays it out.
    void Pull(CSukimaImpl* container)
    {
        CCommandController commands;
        container->Use(&commands, actor, nullptr, 0);
        Play(commands);
    }

    RecordingMapHost mapHost;
    CDungeonMap map{mapHost, random};
    AsciiFloor floor{map};
    CActionManager actions{&map};
    std::vector<std::unique_ptr<CItem>> lying_;
};

TEST_F(PullingSukima, PullingSpendsAPlaceOnNothingAndSpringsATrapOnTheUser)
{
    CSukimaImpl* container = Container(CSukimaImpl::VacuumSukima, 3);
    Pull(container);
    EXPECT_EQ(container->GetPlaces(), 2) << "an empty line still costs a place";

    auto* warp = static_cast<CTrapImpl*>(registry->CreateItem(Trap, CTrapImpl::kWarpTrap));
    Lay(warp, 4);
    Pull(container);
    EXPECT_EQ(container->GetPlaces(), 1);
    EXPECT_EQ(warp->GetHolderKind(), eItemHolder::Floor) << "a warp trap stays where it lies";
    warp->DetachFromHolder();
    map.GetCell(4, 1)->Occupants[kGameObjItem] = nullptr;

    auto* mine = static_cast<CTrapImpl*>(registry->CreateItem(Trap, 0));
    Lay(mine, 3);
    container->SetCapacity(3);
    Pull(container);
    EXPECT_EQ(mine->forced, 1) << "it springs on the user, forced";
    EXPECT_EQ(actions.QueuedCount(), 1u);
    EXPECT_TRUE(container->Contents()->empty());
    EXPECT_EQ(container->GetPlaces(), 2);

    IItemImpl* drug = registry->CreateItem(Drug, 0);
    map.GetCell(3, 1)->Occupants[kGameObjItem] = nullptr;
    Lay(drug, 5);
    Pull(container);
    EXPECT_EQ(container->GetContainedItem(0), drug) << "anything else fills the place";
    EXPECT_EQ(container->GetPlaces(), 2);
}

TEST_F(SukimaKinds, MonstersLeaveOnlyWhereThereIsRoomAndTheRestStayInside)
{
    RecordingMapHost mapHost;
    CDungeonMap map{mapHost, random};
    AsciiFloor floor{map};
    DungeonDescription description;
    description.Floor.Enemies = {FloorEnemyRow{}};
    description.Floor.Enemies[0].ActorType = 7;
    description.Floor.Enemies[0].Weight = 1;
    map.SetDescription(&description);
    manager.SetMap(&map);
    floor.SetMaker('@', [this](CDungeonMap&, GridPoint) -> IGameObj* { return actor; });
    ASSERT_TRUE(floor.Build({"#####",
                             "#@++#",
                             "#####"}));
    mapHost.Objects = &manager;

    CSukimaImpl* container = Container(CSukimaImpl::MonsterSukima, 3);
    for (int pick = 0; pick < 3; ++pick)
        random.QueueRange(1, 1, 1);
    CCommandController commands;
    container->Use(&commands, actor, nullptr, 0);
    Play(commands);
    EXPECT_NE(map.GetCell(2, 1)->Occupant(kGameObjActor), nullptr);
    EXPECT_NE(map.GetCell(3, 1)->Occupant(kGameObjActor), nullptr);
    EXPECT_EQ(container->GetPlaces(), 1) << "the enemy without a cell stays inside";
    manager.SetMap(nullptr);
}

} // namespace
