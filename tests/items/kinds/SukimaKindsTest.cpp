/*
 * Tests the container items of category Sukima, each kind of which reacts in its own way when
 * something is put in, when it is used, thrown or broken, or when the floor changes. The fixture
 * replaces item drops and detonations with makers that only record them, collects shop charges,
 * and sets up a fresh item storage for each test. A test fills a container, triggers one reaction
 * with a command controller, plays it out, and then checks contents, places and logged lines.
 * Places are the recurring measure, as some reactions spend one and others must leave the count
 * alone. Random draws are queued ahead in the order the code will ask for them.
 */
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
#include "items/ItemKindTexts.h"
#include "items/kinds/VacuumSukima.h"
#include "support/FixedMapCamera.h"
#include "support/RecordingTurnHooks.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/actors/IActorImpl.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::int32_t kDetonatingPowder = 17;
// A weapon kind of the test table whose correction reaches +9, where the others stop at +3.
constexpr std::int32_t kRoomyWeapon = 5;

/// A floor map bound to the object manager whose description offers the rows given. Made
/// before any item: the map host's progress record starts the item registry afresh.
struct DescribedFloor {
    DescribedFloor(CGameObjManager& objects, ScriptedRandom& random) : manager(objects), map{host, random}
    {
        map.SetDescription(&description);
        manager.SetMap(&map);
    }
    // Unbinds the map before it is destroyed, so the manager is not left pointing at it.
    ~DescribedFloor() { manager.SetMap(nullptr); }
    void Offer(DungeonDescription::DropCategory category, const DropRow& row)
    {
        // The description stores plain pointers to the rows. Each row has its own allocation, so
        // those pointers stay valid when the vector grows.
        rows.push_back(std::make_unique<DropRow>(row));
        description.FloorDrops[category].push_back(rows.back().get());
    }

    CGameObjManager& manager;
    // Members are built in this order, and map is constructed from host, so host has to stay above
    // it.
    RecordingMapHost host;
    DungeonDescription description;
    CDungeonMap map;
    std::vector<std::unique_ptr<DropRow>> rows;
};

class SukimaKinds : public ItemActorTest {
protected:
    void SetUp() override
    {
        ItemActorTest::SetUp();
        LoadEquipmentTables();
        // Lua rows count from 1, so kind 5 is Desc[6]. The assignment is appended after the
        // generated table because the row must exist before one of its fields can be changed.
        ASSERT_TRUE(RunDescChunk(kWeaponChunk, RankedLua(28, 3, 4) + "Desc[" + std::to_string(kRoomyWeapon + 1) + "][3] = 9\n"));
        run.turns = &hooks;
        run.actions = &makers;
        // The drop is recorded and reported as done, but no floor item is made and the item itself
        // is not moved.
        makers.dropItem.Set([this](GridPoint at, IItemImpl* item, float) {
            drops.push_back({at, item});
            return true;
        });
        makers.detonate.Set([this](IGameObj*, GridPoint, std::int32_t size, std::int32_t cause, IItemImpl*, IGameObj*) {
            blasts.push_back({size, cause});
            return true;
        });
        SetShopDebtSink([this](std::int32_t amount) { debts.push_back(amount); });
        // The factory must be in place before the storage is created. TearDown goes the other way
        // round: the storage is deleted first, then the factory is cleared, and the base fixture
        // comes last.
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
        // Insert only stores the item, while the kind's reaction runs in OnInsert. Tests that want
        // contents without a reaction therefore call Insert directly.
        EXPECT_EQ(container->Insert(item), item);
        CCommandController commands;
        container->OnInsert(&commands, actor, item, 0.2f);
        return Play(commands);
    }
    CTagImpl* MakeTag(std::int32_t uses)
    {
        auto* tag = dynamic_cast<CTagImpl*>(registry->CreateItem(Tag, CTagImpl::FreezeTag));
        // A tag takes its number of uses from the drop value, so this decides how many it has
        // left.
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
    IItemImpl* weapon = Make(Weapon, kRoomyWeapon);
    // 3 is where the other test weapons stop at level 0, so only the roomier kind can show the
    // step to 4. The tag already has 10 uses, the most it can hold, and must stay there.
    ASSERT_TRUE(weapon->SetCorrection(3));
    CTagImpl* full = MakeTag(10);
    strengthen->Insert(weapon);
    strengthen->Insert(full);
    strengthen->OnFloorChanged(0, 0, 1);
    EXPECT_EQ(weapon->GetCorrection(), 4);
    EXPECT_EQ(full->GetUses(), 10);

    CSukimaImpl* weaken = Container(CSukimaImpl::WeakenSukima, 3);
    IItemImpl* blade = Make(Weapon, 0);
    blade->SetCorrection(2);
    // The tag goes in first on purpose. Its last use is taken and it leaves the container while
    // the contents are being walked, and the blade behind it must still be weakened, from 2 to 1.
    // The spent tag also takes its place along, so 3 places become 2.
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
    // The price has to be read now, because the material is merged away by the insertion.
    const std::int32_t price = material->GetBuyPrice();
    PutIn(container, material);
    ASSERT_EQ(container->Contents()->size(), 1u);
    EXPECT_TRUE(base->HasAbility(1));
    // Four places less the one spent on the merge leave 3, and the base fills one of them, so 2
    // are free.
    EXPECT_EQ(container->FreePlaces(), 2) << "one fewer than before the second insertion";
    EXPECT_EQ(container->GetPlaces(), 3) << "the merged item's place is spent";
    EXPECT_EQ(debts, std::vector<std::int32_t>{price});

    // An item the base refuses stays beside it.
    IItemImpl* drug = registry->CreateItem(Drug, 0);
    PutIn(container, drug);
    EXPECT_EQ(container->Contents()->size(), 2u);
}

TEST_F(SukimaKinds, OneContainerTakenFromAStoredPairBringsCopiesOfWhatItHolds)
{
    StorageItemManager* storage = ItemStorage();
    ASSERT_NE(storage, nullptr);
    CSukimaImpl* container = Container(CSukimaImpl::SpareSukima, 2);
    ASSERT_NE(container->Insert(registry->CreateItem(Drug, 1)), nullptr);
    const StorageDatum* stack = storage->AddItem(container);
    ASSERT_NE(stack, nullptr);
    // Raising the count imitates storing a second, equal container. With two in the stack, TakeOut
    // has to build a copy, contents included, instead of handing over the stack's own item.
    const_cast<StorageDatum*>(stack)->count = 2; // a second like it was stored
    IItemImpl* taken = storage->TakeOut(stack->item);
    ASSERT_NE(taken, nullptr);
    ASSERT_NE(taken, stack->item) << "a copy leaves, the stack keeps one";
    ASSERT_EQ(taken->Contents()->size(), 1u) << "filled by its places, not its ability capacity";
    EXPECT_EQ(taken->Contents()->front()->GetKind(), 1);
    // The copied contents must name a container as their holder, just like items that were
    // inserted normally.
    EXPECT_EQ(taken->Contents()->front()->GetHolderKind(), eItemHolder::Sukima);
}

TEST_F(SukimaKinds, StorageChargesUnpaidGoodsAndDropsWhatItCannotKeep)
{
    StorageItemManager* storage = ItemStorage();
    ASSERT_NE(storage, nullptr);
    // Dropped items are expected at the user's cell, so it is given a position that can be
    // recognised in the recorded drops.
    actor->cell = {4, 7};

    CSukimaImpl* container = Container(CSukimaImpl::StorageSukima, 3);
    IItemImpl* unpaid = registry->CreateItem(Drug, 1);
    unpaid->SetStatus(kItemUnpaid);
    const std::int32_t price = unpaid->GetBuyPrice();
    PutIn(container, unpaid);
    EXPECT_EQ(debts, std::vector<std::int32_t>{price});
    // Unpaid goods are charged and vanish, yet they still use up a place, so 3 become 2.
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
    // The recorded drop did not take the item out of the container, so it is removed by hand
    // before the next case.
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
    // Only the accepted item spends a place: the refused one left the count at 2, and this one
    // brings it to 1.
    EXPECT_EQ(container->GetPlaces(), 1);
}

TEST_F(SukimaKinds, AStorageOfFullStacksDropsTheItemAtTheUsersFeetAndKeepsThePlace)
{
    StorageItemManager* storage = ItemStorage();
    ASSERT_NE(storage, nullptr);
    actor->cell = {2, 5};
    // Items differing only in their ability capacity never share a stack.
    for (std::size_t stack = 0; stack < StorageItemManager::kMaxStacks; ++stack) {
        // Kind and capacity together number the stacks: stack 25 becomes kind 1 with capacity 1.
        // The 24 kinds and 256 byte values allow 6,144 different pairs, so the scheme holds only
        // while the stack limit is no higher.
        IItemImpl* model = registry->CreateItem(Drug, static_cast<std::int32_t>(stack % 24));
        model->SetCapacityValue(static_cast<std::uint8_t>(stack / 24));
        ASSERT_NE(storage->AddCopy(model), nullptr) << stack;
        // Storage keeps its own copy, so the model is destroyed here and does not pile up in the
        // registry.
        registry->DestroyItem(model, false);
    }
    ASSERT_EQ(storage->CountStacks(), static_cast<std::int32_t>(StorageItemManager::kMaxStacks));

    CSukimaImpl* container = Container(CSukimaImpl::StorageSukima, 3);
    IItemImpl* refused = registry->CreateItem(Drug, 0);
    // Drug 0 is already among the stored kinds, yet the line is the one for a storage without
    // room, not the one for a single full stack. The place count stays at 3 because nothing was
    // taken in.
    EXPECT_EQ(PutIn(container, refused), std::vector<std::string>{"これ以上、倉庫に入らない。"});
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].second, refused);
    EXPECT_EQ(drops[0].first, (GridPoint{2, 5}));
    EXPECT_EQ(container->GetPlaces(), 3);
    EXPECT_NE(refused->GetHolderKind(), eItemHolder::Storage);
}

TEST_F(SukimaKinds, IdentifyingAndTransformingContainersChangeWhatIsPutIn)
{
    DescribedFloor floor{manager, random};
    // Makes the kinds unknown first. Otherwise the check that one insertion reveals Drug 1 and
    // leaves Drug 2 hidden would prove nothing.
    registry->UnidentifyAll();
    CSukimaImpl* google = Container(CSukimaImpl::GoogleSukima, 2);
    IItemImpl* hidden = registry->CreateItem(Drug, 1);
    hidden->SetStatus(kItemUnidentified);
    PutIn(google, hidden);
    EXPECT_FALSE(hidden->HasStatus(kItemUnidentified));
    EXPECT_FALSE(registry->Identification().IsHidden(Drug, 1)) << "the kind is known from now on";
    EXPECT_TRUE(registry->Identification().IsHidden(Drug, 2));

    // Without a floor table the transformation does nothing.
    CSukimaImpl* transform = Container(CSukimaImpl::MetamorphoseSukima, 3);
    IItemImpl* kept = registry->CreateItem(Drug, 2);
    PutIn(transform, kept);
    EXPECT_EQ(transform->GetContainedItem(0), kept);

    floor.Offer(DungeonDescription::Items, DropRow{Drug, 7, 3});
    floor.Offer(DungeonDescription::Items, DropRow{Drug, 9, 1});
    IItemImpl* unpaid = registry->CreateItem(Drug, 3);
    unpaid->SetStatus(kItemUnpaid);
    const std::int32_t price = unpaid->GetBuyPrice();
    // The weights 3 and 1 add up to 4: draws 1 to 3 pick kind 7, and only 4 picks kind 9.
    random.QueueRange(1, 4, 4); // the second row's band
    // Counted after the unpaid drug was created, so an equal count later means one item was
    // destroyed for the one that was made.
    const std::size_t listed = registry->Items().size();
    PutIn(transform, unpaid);
    ASSERT_EQ(transform->Contents()->size(), 2u);
    IItemImpl* made = transform->GetContainedItem(1);
    EXPECT_EQ(made->GetCategory(), Drug);
    EXPECT_EQ(made->GetKind(), 9);
    EXPECT_EQ(made->GetHolderKind(), eItemHolder::Sukima);
    EXPECT_EQ(transform->GetPlaces(), 3) << "the place count does not change";
    EXPECT_EQ(debts, std::vector<std::int32_t>{price});
    EXPECT_EQ(registry->Items().size(), listed) << "the old item is gone for the new one";
}

TEST_F(SukimaKinds, AShelterHidesItsUserAndTrapsAHitActorThatAdmitsIt)
{
    CSukimaImpl* shelter = Container(CSukimaImpl::ShelterSukima, 1);
    actor->gauge = 50;
    CCommandController commands;
    // Used without a target, the shelter takes in its user. The gauge starts at 50 so that its
    // fall to 0 can be seen.
    shelter->Use(&commands, actor, nullptr, 0.1f);
    std::vector<std::string> lines = Play(commands);
    EXPECT_TRUE(actor->conditions.IsActive(Sheltered));
    EXPECT_EQ(actor->gauge, 0) << "the rest of its turn is spent inside";
    EXPECT_EQ(lines, std::vector<std::string>{FormatLine("%sが、スキマの中にはいりこんだ！", actor->GetName())});

    CActor* enemy = manager.CreateActor(5, 0, kActorEnemy, 0, 0, false);
    enemy->run = &run;
    enemy->gauge = 50;
    // When thrown, the shelter takes in the actor it hits through this separate reaction, and that
    // actor loses the rest of its turn in the same way.
    shelter->OnThrownHit(&commands, actor, enemy, 0);
    Play(commands);
    EXPECT_TRUE(enemy->conditions.IsActive(Sheltered));
    EXPECT_EQ(enemy->gauge, 0);

    CActor* boss = manager.CreateActor(5, 0, kActorEnemy, 0, 0, false);
    boss->run = &run;
    // The constant is a bit position, not a mask, so it has to be shifted. This race bit is what
    // makes the shelter refuse the actor, which then gets neither the condition nor the usual
    // line.
    boss->status.raceBits |= 1u << kRaceExtraBoss;
    shelter->OnThrownHit(&commands, actor, boss, 0);
    lines = Play(commands);
    EXPECT_FALSE(boss->conditions.IsActive(Sheltered));
    EXPECT_EQ(lines, std::vector<std::string>{FormatLine("%sは、スキマの中に入らなかった！", boss->GetName())});
}

TEST_F(SukimaKinds, ThrownShelterAndExplosionContainersRollTheirHitByDistance)
{
    DescribedFloor floor{manager, random};
    CActor* enemy = manager.CreateActor(5, 0, kActorEnemy, 0, 0, false);
    enemy->run = &run;
    actor->cell = {0, 0};
    CSukimaImpl* shelter = Container(CSukimaImpl::ShelterSukima, 1);
    CSukimaImpl* explosion = Container(CSukimaImpl::ExplosionSukima, 1);
    struct Case {
        std::int32_t distance;
        std::int32_t draw;
        bool hit;
    };
    // 95 at one cell, 90 at two or three, 85 from four on.
    for (const Case& c : {Case{1, 95, true}, Case{1, 96, false}, Case{3, 90, true}, Case{3, 91, false},
                          Case{4, 85, true}, Case{4, 86, false}}) {
        enemy->cell = {c.distance, 0};
        for (CSukimaImpl* container : {shelter, explosion}) {
            DamageRequest request;
            request.source = actor;
            request.target = enemy;
            DamageResult result;
            // Each container makes its own roll, so a draw is queued inside the inner loop and not
            // once for both.
            random.QueueRange(1, 100, c.draw);
            const bool ordinary = container->CheckThrowHit(result, request);
            EXPECT_EQ(result.hit != 0, c.hit) << c.distance << " " << c.draw;
            // The return value is separate from the hit. It is false for the shelter on hits and
            // misses alike, so a caller has to read result.hit to learn whether the throw landed.
            EXPECT_EQ(ordinary, container == explosion) << "a shelter's hit goes to its own reaction";
        }
    }

    // A floor without misses always hits; nothing at all is a miss.
    floor.description.Floor.EnableMiss = false;
    DamageRequest request;
    request.source = actor;
    request.target = enemy;
    DamageResult result;
    shelter->CheckThrowHit(result, request);
    EXPECT_EQ(result.hit, 1);
    // A missing target is a miss even on a floor where misses are switched off, so this check
    // comes before that rule.
    request.target = nullptr;
    shelter->CheckThrowHit(result, request);
    EXPECT_EQ(result.hit, 0);
}

TEST_F(SukimaKinds, ABrokenExchangeContainerTurnsEveryContentIntoMoney)
{
    DescribedFloor floor{manager, random};
    CCell landing;
    CSukimaImpl* exchange = Container(CSukimaImpl::ExchangeSukima, 3);
    exchange->Insert(registry->CreateItem(Drug, 0));
    exchange->Insert(Make(Weapon, 0));
    // With an empty money table every content becomes 100..300 of its own.
    random.QueueRange(100, 300, 100);
    random.QueueRange(100, 300, 300);
    CCommandController commands;
    exchange->OnThrown(&commands, actor, &landing, 0.12f);
    Play(commands);
    std::vector<std::int32_t> amounts;
    for (IItemImpl* item : *exchange->Contents()) {
        EXPECT_EQ(item->GetCategory(), Other);
        EXPECT_EQ(item->GetKind(), kOtherMoney);
        // The money replaces the contents inside the container and does not land on the floor, so
        // its holder must be the container.
        EXPECT_EQ(item->GetHolder(), exchange);
        amounts.push_back(item->GetAmount());
    }
    EXPECT_EQ(amounts, (std::vector<std::int32_t>{100, 300}));

    // With one, a single row is picked for all of them.
    floor.Offer(DungeonDescription::Money, DropRow{Other, kOtherMoney, 1, 500, 500});
    floor.Offer(DungeonDescription::Money, DropRow{Other, kOtherMoney, 1, 900, 900});
    random.QueueRange(1, 2, 2);
    exchange->OnThrown(&commands, actor, &landing, 0.12f);
    Play(commands);
    amounts.clear();
    for (IItemImpl* item : *exchange->Contents())
        amounts.push_back(item->GetAmount());
    EXPECT_EQ(amounts, (std::vector<std::int32_t>{900, 900}));
}

TEST_F(SukimaKinds, FillingAHealingContainerHealsAndThenPutsTheUserToSleep)
{
    actor->status.maxHpBase = 100;
    actor->status.hp = 40;
    CSukimaImpl* container = Container(CSukimaImpl::HealingSukima, 3);
    // The first of three places heals from 40 to the full 100 but brings no sleep, as the
    // container is not full yet.
    PutIn(container, registry->CreateItem(Drug, 0));
    EXPECT_EQ(actor->status.hp, 100);
    EXPECT_FALSE(actor->conditions.IsActive(Sleep));
    // A plain Insert fills the second place without a reaction, so the sleep can only come from
    // the third item, which leaves no place free.
    container->Insert(registry->CreateItem(Drug, 0));
    std::vector<std::string> lines = PutIn(container, registry->CreateItem(Drug, 0));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "心が満たされたら、眠くなってきた……。");
    EXPECT_TRUE(actor->conditions.IsActive(Sleep));
}

// A kind whose nature lets only half of any healing through.
class HalfHealed : public IActorImpl {
public:
    using IActorImpl::IActorImpl;
    void BuildAttacks() override {}
    // Halving gained here happens before the HP are added, so both the HP and the logged number
    // must follow the reduced value.
    void OnHit(DamageResult& result, const DamageRequest&) override { result.gained /= 2; }
};

TEST_F(SukimaKinds, AHealingContainerTellsTheHpItsUserActuallyGained)
{
    // The factory is shared by all actors, so it is set only around this one creation and cleared
    // at once. The actor it builds replaces the fixture's own for the rest of the test.
    CActor::SetBehaviourFactory([](std::int32_t, CActor& owner) -> std::unique_ptr<IActorImpl> {
        return std::make_unique<HalfHealed>(owner);
    });
    actor = manager.CreateActor(5, 0, kActorFriend, 0, 0, false);
    CActor::SetBehaviourFactory(nullptr);
    actor->run = &run;
    actor->status.maxHpBase = 100;
    actor->status.hp = 40;
    const std::vector<std::string> lines = PutIn(Container(CSukimaImpl::HealingSukima, 3), registry->CreateItem(Drug, 0));
    // 60 HP are missing and the behaviour lets half through, so 40 + 30 = 70. A line announcing 60
    // would show that the request was logged and not the result.
    EXPECT_EQ(actor->status.hp, 70);
    const std::string told = std::string(actor->GetName()) + "は、ＨＰが30回復した！";
    EXPECT_NE(std::find(lines.begin(), lines.end(), told), lines.end()) << "30 gained of the 60 missing";
}

TEST_F(SukimaKinds, BreakingContainersExplodeByTheirContentsAndDigestThemIntoOrbs)
{
    // The cast to the concrete class is needed to ask for ExplosionSize directly. The same size
    // must then turn up in the recorded blast.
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
    // The whole container makes one blast, not one per powder, and its contents are used up by it.
    EXPECT_EQ(blasts, (std::vector<std::array<std::int32_t, 2>>{{8, 286}}));
    EXPECT_TRUE(explosion->Contents()->empty());

    CSukimaImpl* digestion = Container(CSukimaImpl::DigestionSukima, 2);
    // Each ability becomes an orb of the kind with the same number, and the items themselves are
    // gone. Three abilities and one more give four orbs in a container made with two places, so
    // the result is not cut down to the places.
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
        // The base runs first because it provides the actor, which the @ maker returns while the
        // floor is built.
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
        // The pointer to the action manager is shared by all floor items, so it is cleared while
        // the manager still exists. Queued actions go next, then the map is unbound, and only then
        // does the base fixture tear down.
        CItem::SetActionManager(nullptr);
        actions.ClearAll();
        manager.SetMap(nullptr);
        SukimaKinds::TearDown();
    }
    /// A floor item holding the item, put at x on the corridor.
    CItem* Lay(IItemImpl* item, std::int32_t x)
    {
        // The map gets a plain pointer, so the fixture keeps ownership, and the floor item lives
        // on even after its content has been pulled away.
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
    // The floor builder and the action manager below are both constructed from this map, so it has
    // to be declared before them.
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
    // Clears the trap off the line by hand, both from its holder and from the cell, or the next
    // pull would meet it again.
    warp->DetachFromHolder();
    map.GetCell(4, 1)->Occupants[kGameObjItem] = nullptr;

    auto* mine = static_cast<CTrapImpl*>(registry->CreateItem(Trap, 0));
    Lay(mine, 3);
    // Gives the places back after two pulls took them from 3 to 1, so that the cost of the mine
    // can be read on its own.
    container->SetCapacity(3);
    random.QueueRange(1, 100, 100); // the roll is made, though a forced springing ignores it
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
    // An item that goes in occupies a place but does not spend one, so the count stays at 2,
    // unlike in the pulls before.
    EXPECT_EQ(container->GetPlaces(), 2);
}

TEST_F(PullingSukima, APulledItemsFlightEndsWithinTheCameraView)
{
    // The item at x = 6 flies from (550, 175) toward the back of the user's cell, (100, 175);
    // a view starting at x = 300 stops it 50 units left of that, at 250.
    FixedMapCamera camera;
    camera.rect = {300, 0, 1300, 500};
    map.SetCameraView(&camera);
    CSukimaImpl* container = Container(CSukimaImpl::VacuumSukima, 2);
    IItemImpl* drug = registry->CreateItem(Drug, 0);
    drug->SetStatus(kItemUnpaid);
    CItem* lying = Lay(drug, 6);
    CCommandController commands;
    container->Use(&commands, actor, nullptr, 0);
    float inside = -1;
    // Steps the flight by hand at 120 frames a second and stops at the first frame that finds the
    // drug inside. The limit of 60 frames is half a second, so a flight that never ends leaves
    // inside at -1 and fails the check.
    for (int frame = 1; frame <= 60 && inside < 0; ++frame) {
        commands.Update(1.0f / 120);
        if (container->IndexOf(drug) >= 0)
            inside = frame / 120.0f;
    }
    // From 550 to 250 is 300 units, and at 0.0005 seconds each that takes 0.15 seconds, or 18
    // frames. The full 450 units would take 0.225 seconds, far outside the tolerance of one frame.
    EXPECT_NEAR(inside, 0.0005f * 300, 1.0f / 120) << "the flight is timed over its shortened length";
    Play(commands);
    EXPECT_EQ(lying->position, (FloatPoint{250, 175}));
    EXPECT_FALSE(drug->HasStatus(kItemUnpaid)) << "pulled out of no shop, it is off the bill";
    // The camera is a local object, so the map must let go of it before the test returns.
    map.SetCameraView(nullptr);
}

TEST(VacuumFlight, AnEndOutsideTheWidenedViewMovesAlongTheLineOntoItsEdge)
{
    const IMapCameraView::ViewRect view{200, 300, 1000, 800}; // widened: 150..1050 across, 250..850 down
    struct Case {
        FloatPoint from, to, end;
    };
    for (const Case& c : {
             Case{{600, 500}, {160, 500}, {160, 500}},  // inside the margin: kept
             Case{{600, 500}, {100, 500}, {150, 500}},  // left of it
             Case{{600, 500}, {1200, 800}, {1050, 725}}, // right of it, y on the line
             Case{{600, 500}, {600, 900}, {600, 850}},   // below it
             Case{{600, 600}, {0, 0}, {250, 250}},       // left, then still above: onto the top edge
         }) {
        // The end is moved along the line and not just clamped on each axis. Toward (1200, 800)
        // the line rises 1 for every 2 across, so at x = 1050 it is at y = 500 + 225 = 725. Toward
        // (0, 0) the left edge gives (150, 150), which is still above the view, so a second step
        // along the line ends at (250, 250).
        const FloatPoint end = VacuumSukima::KeepEndInView(c.from, c.to, view);
        EXPECT_NEAR(end.x, c.end.x, 1e-3) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(end.y, c.end.y, 1e-3) << c.to.x << "," << c.to.y;
    }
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
    // A draw is queued for each of the three places. There is one enemy row of weight 1, so the
    // range is 1..1 and every draw picks it.
    for (int pick = 0; pick < 3; ++pick)
        random.QueueRange(1, 1, 1);
    CCommandController commands;
    container->Use(&commands, actor, nullptr, 0);
    Play(commands);
    EXPECT_NE(map.GetCell(2, 1)->Occupant(kGameObjActor), nullptr);
    EXPECT_NE(map.GetCell(3, 1)->Occupant(kGameObjActor), nullptr);
    // The corridor has two free cells beside the user, so two enemies leave and spend their
    // places, and 3 become 1.
    EXPECT_EQ(container->GetPlaces(), 1) << "the enemy without a cell stays inside";
    // The map is local to this test, unlike the fixture's manager, so the binding has to end
    // before the map is destroyed.
    manager.SetMap(nullptr);
}

} // namespace
