// The floor shop's money: the bill, paying, selling with the purse cap, debt, and where the
// keepers stand around entrances and the stairs.

#include "dungeon/map/CDungeonMap.h"
#include "game/attacks/AttackFloor.h"
#include "game/shop/CShop.h"
#include "game/actions/CActionManager.h"
#include "items/kinds/COtherImpl.h"
#include "items/IItemImpl.h"
#include "support/RecordingCutInPlayer.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

// Checks the money, the alarm and the keeper posts of CShop on small test floors. Items with fixed
// prices are laid on cells or handed to the party, and their unpaid marks decide which side of the
// sums they fall on. Purse and debt are plain fixture fields the shop changes through pointers, so
// a test sets them, calls the shop and reads them back. The alarm tests build a second shop over
// the same fields, wired to flags, music, an action queue and a cut-in recorder, with the random
// draws scripted in advance. The keeper posts are computed from a map and a room alone.
class PricedItem final : public IItemImpl {
public:
    PricedItem(std::int32_t buy, std::int32_t sell) : buy_(buy), sell_(sell) {}
    const char* GetName() const override { return "goods"; }
    const char* GetReading() const override { return ""; }
    const char* GetDescription() const override { return ""; }
    std::int32_t GetBuyPrice() const override { return buy_; }
    std::int32_t GetSellPrice() const override { return sell_; }

private:
    std::int32_t buy_, sell_;
};

class ShopMoney : public AttackFloor {
protected:
    void SetUp() override
    {
        AttackFloor::SetUp();
        // Ties the shop to the room that holds (2, 2). Goods are valued by room, so a test item
        // counts or not depending on whether its cell lies in this one.
        shop.BindRoom(map.GetRoomIndexAt(2, 2));
        ASSERT_TRUE(shop.HasShop());
    }
    /// An item lying on a cell of the floor.
    PricedItem& Lying(GridPoint at, std::int32_t buy, std::int32_t sell)
    {
        PricedItem& item = Make(buy, sell);
        IGameObj* object = host.CreateItemObject(&item);
        map.PutObject(at.x, at.y, object);
        // The shop finds goods by walking over map objects, and this entry is what leads from such
        // an object back to its item. Without it the item would lie on the floor unseen by the
        // shop.
        lying[object] = &item;
        return item;
    }
    PricedItem& Make(std::int32_t buy, std::int32_t sell)
    {
        // The list holds pointers, so an item keeps its address when the vector grows, and the raw
        // pointers in registered, carried and lying stay valid until the fixture goes.
        owned.push_back(std::make_unique<PricedItem>(buy, sell));
        registered.push_back(owned.back().get());
        return *owned.back();
    }

    std::int32_t shopDebt = 0;
    std::vector<std::unique_ptr<PricedItem>> owned;
    std::vector<IItemImpl*> registered;
    std::vector<const IItemImpl*> carried;
    std::map<IGameObj*, IItemImpl*> lying;
    // The callbacks read the fixture's containers when they are called, so items added after
    // construction are seen. The shop is declared after the fields it points to and is therefore
    // destroyed before them. The lookup asks count first because operator[] would insert an empty
    // entry for an unknown object.
    CShop shop{map, ShopAccount{&purse, &shopDebt, [this]() -> const std::vector<IItemImpl*>& { return registered; },
                                [this](IGameObj* object) { return lying.count(object) ? lying[object] : nullptr; },
                                [this](const IItemImpl* item) {
                                    return std::find(carried.begin(), carried.end(), item) != carried.end();
                                }}};
};

// Of four items only two are the party's to sell: 20 + 30 = 50. The one in the corridor is outside
// the room, and the one already unpaid belongs to the shop.
TEST_F(ShopMoney, SellingMakesGoodsOfThePartysItemsAndCapsThePurse)
{
    PricedItem& first = Lying({1, 1}, 80, 20);
    PricedItem& second = Lying({5, 3}, 120, 30);
    PricedItem& outside = Lying({8, 2}, 100, 40); // in the corridor, not the shop
    PricedItem& goods = Lying({3, 2}, 500, 250);
    goods.SetUnpaid(); // already the shop's
    EXPECT_EQ(shop.GetGoodsValue(), 50);

    // 999999990 + 50 would be 1000000040, so the purse stops at 999999999 and the rest of the
    // price is lost.
    purse = 999999990;
    shop.Sell();
    EXPECT_EQ(purse, 999999999);
    EXPECT_TRUE(first.IsUnpaid());
    EXPECT_TRUE(second.IsUnpaid());
    EXPECT_FALSE(outside.IsUnpaid());
    // Sold items stay where they lie but now carry the unpaid mark, so a second sale finds nothing
    // to pay for.
    EXPECT_EQ(shop.GetGoodsValue(), 0);

    CShop none(map, {});
    EXPECT_EQ(none.GetGoodsValue(), 0);
    none.Sell(); // no room, no purse: nothing happens
}

// The bill is the debt of 100 plus the carried unpaid item at its buy price of 300, which makes
// 400. The item worth 700 is registered too, but the carried callback does not report it.
TEST_F(ShopMoney, TheBillCountsDebtAndCarriedGoodsAndIsPaidOnlyInFull)
{
    CActor& leader = Place(kActorPlayer, {2, 2});
    PricedItem& taken = Make(300, 150);
    taken.SetUnpaid();
    carried.push_back(&taken);
    PricedItem& lyingGoods = Lying({1, 1}, 700, 350);
    lyingGoods.SetUnpaid(); // still in the shop: not on the bill
    shop.AddDebt(100);
    EXPECT_EQ(shop.UnpaidTotal(), 400);

    // One short of the bill: payment is all or nothing, so neither purse nor debt moves.
    purse = 399;
    EXPECT_FALSE(shop.Pay(&leader));
    EXPECT_EQ(purse, 399);
    EXPECT_EQ(shopDebt, 100);
    purse = 1000;
    // The purse would cover the bill here, but without a payer nothing is taken; the 600 left
    // after the next call shows that 400 was charged once.
    EXPECT_FALSE(shop.Pay(nullptr));
    EXPECT_TRUE(shop.Pay(&leader));
    EXPECT_EQ(purse, 600);
    EXPECT_EQ(shopDebt, 0);

    // What the items charge (a candy used on goods) is the shop's debt, while the shop lasts.
    AddShopDebt(40);
    EXPECT_EQ(shopDebt, 40);
    {
        std::int32_t otherDebt = 0;
        // A shop bound later takes over the charges made through AddShopDebt, so the 5 lands in
        // its own debt field and not in the first shop's.
        CShop newer(map, ShopAccount{&purse, &otherDebt, {}, {}, {}});
        newer.BindRoom(shop.RoomIndex());
        AddShopDebt(5);
        EXPECT_EQ(otherDebt, 5);
    }
    // The newer shop is gone, and the charge does not fall back to the older one, although that is
    // still bound: its debt stays at 40.
    AddShopDebt(5);
    EXPECT_EQ(shopDebt, 40);
    shopDebt = 0;

    // Debt keeps to the money cap; no shop, no debt.
    shop.AddDebt(999999999);
    shop.AddDebt(5);
    EXPECT_EQ(shopDebt, 999999999);
    // Room -1 unbinds the shop, after which AddDebt leaves the field at 0.
    shop.BindRoom(-1);
    shopDebt = 0;
    shop.AddDebt(50);
    EXPECT_EQ(shopDebt, 0);
}

class ShopAlarmTest : public ShopMoney {
protected:
    void SetUp() override
    {
        ShopMoney::SetUp();
        queue.SetMap(&map);
        map.SetDescription(&description);
        // An ordinary enemy row, there so that a test can see the alarm replace the floor's table.
        description.Floor.Enemies = {FloorEnemyRow{33, 2, 4, -1, -1, 0, 50, 0}};
    }
    void TearDown() override
    {
        // The queue is emptied before the base class takes the floor down, so no queued action is
        // left over from it.
        queue.ClearAll();
        ShopMoney::TearDown();
    }
    std::unique_ptr<CShop> AlarmedShop()
    {
        // This shop has no callbacks for lying or carried items, so in these tests only shopDebt
        // can make the party owe. The barred type is passed by pointer, and a test may set it
        // before the check.
        auto alarmed = std::make_unique<CShop>(
            map, ShopAccount{&purse, &shopDebt, [this]() -> const std::vector<IItemImpl*>& { return registered; }, {}, {}},
            ShopAlarm{&dungeonFlags, &music, nullptr, &queue, &cutIns, &random, &barred});
        alarmed->BindRoom(map.GetRoomIndexAt(2, 2));
        return alarmed;
    }

    std::uint8_t dungeonFlags = 0;
    std::int16_t music = -1;
    std::int32_t barred = -1;
    CActionManager queue;
    RecordingCutInPlayer cutIns;
};

TEST_F(ShopAlarmTest, LeavingOwingRaisesTheAlarmOnce)
{
    CActor& leader = Place(kActorPlayer, {8, 2}); // in the corridor
    auto alarmedShop = AlarmedShop();
    CShop& shop = *alarmedShop;
    EXPECT_FALSE(shop.CheckThief(&leader)); // nothing owed
    EXPECT_EQ(dungeonFlags, 0);

    // Owing alone is not enough. The room's kind is set to Shop and the leader put back inside,
    // and the check still returns false until the leader stands in the corridor.
    shopDebt = 300;
    map.GetRoom(map.GetRoomIndexAt(2, 2))->Kind = eRoomType::Shop;
    map.PutObject(2, 2, &leader); // back inside the shop: no alarm
    EXPECT_FALSE(shop.CheckThief(&leader));
    map.PutObject(8, 2, &leader);

    // Scripts the draw between 6 and 10 to give 7, the number of guards that arrive; the actor
    // count below grows by exactly that.
    random.QueueRange(6, 10, 7);
    random.Queue({4}); // the alarm voice
    LookAway(); // guards the player would see appear leave at once; these are all unseen
    const std::size_t before = host.Actors().size();
    EXPECT_TRUE(shop.CheckThief(&leader));
    EXPECT_EQ(host.Actors().size(), before + 7);
    random.ExpectAllDrawn();
    EXPECT_EQ(dungeonFlags & CShop::kThiefFlag, CShop::kThiefFlag);
    EXPECT_EQ(music, 9);
    // The alarm leaves a single row for guards in place of the old enemy table.
    ASSERT_EQ(description.Floor.Enemies.size(), 1u);
    const FloorEnemyRow& row = description.Floor.Enemies[0];
    EXPECT_EQ(row.ActorType, 10);
    EXPECT_EQ(row.Rank, 1);
    EXPECT_EQ(row.Level, 1);
    EXPECT_EQ(row.Weight, 100);
    EXPECT_EQ(cutIns.played, (std::vector<std::int32_t>{5}));
    // Once a thief, always a thief: nothing more happens.
    EXPECT_TRUE(shop.CheckThief(&leader));
    EXPECT_EQ(cutIns.played.size(), 1u);
}

// LookAway is not called here, so some of the ten guards arrive in view and are retired at once. A
// retired guard must also be taken off its cell, or the map would go on listing an actor that has
// left.
TEST_F(ShopAlarmTest, GuardsArrivingInSightLeaveWithTheirCells)
{
    CActor& leader = Place(kActorPlayer, {8, 2});
    auto alarmedShop = AlarmedShop();
    shopDebt = 300;
    random.QueueRange(6, 10, 10);
    random.Queue({0});
    ASSERT_TRUE(alarmedShop->CheckThief(&leader));
    ASSERT_FALSE(host.Retired.empty()) << "the lit room shows where guards arrive";
    // Looks at every object kind of every cell, so a guard left behind in any slot is found.
    for (const auto& cell : map.Cells)
        for (std::int32_t kind = 0; kind < static_cast<std::int32_t>(kObjectKindCount); ++kind) {
            if (IGameObj* occupant = cell->Occupant(kind)) {
                EXPECT_EQ(std::count(host.Retired.begin(), host.Retired.end(), occupant), 0)
                    << "cell " << cell->X << "," << cell->Y << " still lists a guard that left";
            }
        }
}

TEST_F(ShopAlarmTest, BarredGuardsDoNotArriveAndConvertedRanksNeverDropBelowZero)
{
    CActor& leader = Place(kActorPlayer, {8, 2});
    // With the guards' own type barred the alarm is still raised and the check returns true, but
    // the actor count does not change.
    barred = CShop::kGuardType;
    auto alarmedShop = AlarmedShop();
    CShop& shop = *alarmedShop;
    shopDebt = 10;
    const std::size_t before = host.Actors().size();
    random.QueueRange(6, 10, 10);
    random.Queue({0});
    EXPECT_TRUE(shop.CheckThief(&leader));
    EXPECT_EQ(host.Actors().size(), before);

    // The results match the rank count less one, held between 0 and 1: a count of 0 gives 0 and
    // not -1, and 6 gives 1 and not 5.
    const std::pair<std::int32_t, std::int32_t> ranks[] = {{0, 0}, {1, 0}, {2, 1}, {6, 1}};
    for (auto [enemyRanks, expected] : ranks)
        EXPECT_EQ(CShop::GuardRank(enemyRanks), expected) << enemyRanks;
}

TEST(KeeperPosts, EntrancesGiveAHomeJustInsideWithFlankingPostsAndTheStairsNorthAndSouth)
{
    RecordingMapHost host;
    Kavra::Random::KaXorshiftRandomGenerator random;
    CDungeonMap map{host, random};
    AsciiFloor floor{map};
    ASSERT_TRUE(floor.Build({
        "HHHEHHH",
        "H.....H",
        "E.....E",
        "H.....H",
        "HHHEHHH",
    }));
    const CRoom& room = *map.GetRoom(map.GetRoomIndexAt(3, 2));
    struct Case {
        GridPoint cell;
        std::int32_t index;
        KeeperPosts expected;
    };
    // With y growing downward, an entrance's home is the cell one step inside. The post is on the
    // left hand of someone walking in and the alternate on the right: entering eastward from (0,
    // 2) gives home (1, 2), post (1, 1) to the north and alternate (1, 3) to the south. For the
    // stairs the home is the stairs cell itself, and the index picks the direction.
    const Case cases[] = {
        {{0, 2}, 1, {{1, 2}, {1, 1}, {1, 3}}}, // left
        {{6, 2}, 1, {{5, 2}, {5, 3}, {5, 1}}}, // right
        {{3, 0}, 1, {{3, 1}, {4, 1}, {2, 1}}}, // above
        {{3, 4}, 1, {{3, 3}, {2, 3}, {4, 3}}}, // below
        {{3, 2}, 0, {{3, 2}, {3, 1}, {3, 3}}}, // stairs, the first keeper: north, south
        {{3, 2}, 2, {{3, 2}, {4, 2}, {2, 2}}}, // another index: east, west
    };
    for (const Case& c : cases) {
        const KeeperPosts posts = CShop::ComputeKeeperPosts(map, room, c.cell, c.index);
        EXPECT_EQ(posts.home, c.expected.home) << c.cell.x << "," << c.cell.y;
        EXPECT_EQ(posts.post, c.expected.post) << c.cell.x << "," << c.cell.y;
        EXPECT_EQ(posts.alternate, c.expected.alternate) << c.cell.x << "," << c.cell.y;
    }
}

} // namespace
