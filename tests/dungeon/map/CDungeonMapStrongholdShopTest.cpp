// The stronghold's shop: what goods it lays out and where, what the party gets sold back,
// and when it opens without goods or not at all.

#include "MapFixture.h"

#include "support/RecordingPopulationHost.h"

#include "dungeon/DungeonDescription.h"

#include <gtest/gtest.h>

namespace {

constexpr int kBankruptcy = 0, kRouteSixClear = 17, kRouteSevenAClear = 23, kRouteSevenBClear = 24, kChapterElevenE = 78;

class StrongholdShop : public MapFixture, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(floor.Build({
            "HHHHHHHH",
            "H......H",
            "H......H",
            "H......H",
            "H......H",
            "HHHHHHHH",
        }));
        map.SetDescription(&description);
        map.SetPopulationHost(&population);
        description.FloorNumber = 3;
        description.Floor.ShopRateTable = {{0, 1}};
        ShopRecord record;
        record.Items = {Row(4, 7, 1, 1, 5), Row(4, 8, 1, 9, 0)}; // only the first in the band of floor 3
        description.Shops = {record};
    }
    static DropRow Row(std::uint8_t category, std::uint8_t kind, std::int16_t weight, std::int16_t first, std::int16_t last)
    {
        DropRow row;
        row.Category = category;
        row.Kind = kind;
        row.Weight = weight;
        row.First = first;
        row.Last = last;
        return row;
    }
    void SetFlag(int flag) { host.Progress().GameFlags[flag / 8] |= static_cast<std::uint8_t>(1u << (flag % 8)); }
    /// The item lying at the cell, or null.
    FakeItem* ItemAt(std::int32_t x, std::int32_t y)
    {
        IGameObj* object = map.GetCell(x, y)->Occupant(kGameObjItem);
        return object ? RecordingMapHost::Fake(object)->Held : nullptr;
    }
    /// The draws of picking the shop record and `picks` goods from one-row lists.
    void QueuePicks(int picks)
    {
        for (int i = 0; i < picks + 1; ++i)
            random.QueueRange(1, 1, 1);
    }

    DungeonDescription description;
    RecordingPopulationHost population{host};
};

TEST_F(StrongholdShop, LaysTheGoodsFromTheEndOfTheListAndSellsTheKeptItemsBack)
{
    IItemImpl* kept[] = {host.MakeItem({}), host.MakeItem({})};
    population.CarriedOver = {kept[0], kept[1]};
    QueuePicks(7);
    ASSERT_TRUE(map.CreateStrongholdShop(1, 1));
    random.ExpectAllDrawn();

    EXPECT_EQ(map.GetRoom(0)->Kind, eRoomType::Shop);
    EXPECT_EQ(population.ShopRooms, std::vector<std::int32_t>{0});
    // The last row (a pick) lies first; the candy, first of the list, lies last.
    struct Expected {
        GridPoint at;
        std::int32_t category, kind;
    };
    for (const Expected e : {Expected{{2, 1}, 4, 7}, Expected{{3, 3}, 8, 94}, Expected{{4, 3}, 9, 2}}) {
        FakeItem* item = ItemAt(e.at.x, e.at.y);
        ASSERT_NE(item, nullptr) << e.at.x << "," << e.at.y;
        EXPECT_EQ(item->Facts.Category, e.category);
        EXPECT_EQ(item->Facts.Kind, e.kind);
        EXPECT_TRUE(item->Facts.Unpaid);
    }
    EXPECT_EQ(ItemAt(1, 1), RecordingMapHost::ItemOf(kept[0]));
    EXPECT_EQ(ItemAt(1, 2), RecordingMapHost::ItemOf(kept[1]));
    EXPECT_TRUE(ItemAt(1, 2)->Facts.Unpaid);
}

TEST_F(StrongholdShop, TheStoryChoosesTheCandyAndTheWaffle)
{
    struct Case {
        std::vector<int> flags;
        std::vector<std::uint32_t> draws; // the coin flips before the picks
        std::vector<std::pair<int, int>> expected;
    };
    const Case cases[] = {
        {{}, {}, {{9, 2}, {8, 94}}},
        {{kRouteSixClear}, {1}, {{9, 3}, {8, 94}}},
        {{kRouteSixClear}, {0}, {{9, 2}, {8, 94}}},
        {{kRouteSevenAClear}, {}, {{9, 2}, {3, 11}, {8, 94}}},
        {{kChapterElevenE, kRouteSevenBClear}, {1}, {{9, 2}, {3, 13}, {8, 94}}},
        {{kChapterElevenE, kRouteSevenBClear, kRouteSevenAClear}, {0}, {{9, 2}, {3, 11}, {8, 94}}},
    };
    for (const Case& c : cases) {
        host.Progress().GameFlags[0] = host.Progress().GameFlags[2] = host.Progress().GameFlags[3] =
            host.Progress().GameFlags[9] = 0;
        for (int flag : c.flags)
            SetFlag(flag);
        for (std::uint32_t draw : c.draws)
            random.Queue({draw});
        for (std::size_t i = c.expected.size(); i < 9; ++i)
            random.QueueRange(1, 1, 1);
        std::vector<DropRow> goods;
        ASSERT_TRUE(map.BuildStrongholdGoods(description.Shops[0], goods));
        random.ExpectAllDrawn();
        ASSERT_EQ(goods.size(), 9u);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(goods[i].Category, c.expected[i].first) << i;
            EXPECT_EQ(goods[i].Kind, c.expected[i].second) << i;
        }
        EXPECT_EQ(goods.back().Kind, 7);
    }
}

TEST_F(StrongholdShop, WithNothingToPickTheListStopsShort)
{
    description.FloorNumber = 7; // past the band of every row of the record
    std::vector<DropRow> goods;
    ASSERT_TRUE(map.BuildStrongholdGoods(description.Shops[0], goods));
    random.ExpectAllDrawn();
    EXPECT_EQ(goods.size(), 2u); // the candy and the orb
}

TEST_F(StrongholdShop, BankruptcyHoldAndAMissingRecordLeaveTheShopBare)
{
    // Held back: a shop with no new goods, but the kept items still come back.
    population.HoldValue = 1;
    population.CarriedOver = {host.MakeItem({})};
    QueuePicks(0);
    EXPECT_TRUE(map.CreateStrongholdShop(1, 1));
    EXPECT_EQ(host.FloorItems().size(), 1u);
    EXPECT_NE(ItemAt(1, 1), nullptr);

    // Bankrupt: the room is the shop, but it has nothing and says so.
    population.HoldValue = 0;
    SetFlag(kBankruptcy);
    population.CarriedOver = {host.MakeItem({})};
    QueuePicks(0);
    EXPECT_FALSE(map.CreateStrongholdShop(1, 1));
    EXPECT_EQ(map.GetRoom(0)->Kind, eRoomType::Shop);
    EXPECT_EQ(population.ShopRooms.size(), 2u);
    EXPECT_EQ(host.FloorItems().size(), 1u);

    // No shop record: room 0 is an ordinary room again.
    description.Floor.ShopRateTable = {{5, 1}}; // names a record that does not exist
    random.QueueRange(1, 1, 1);
    EXPECT_FALSE(map.CreateStrongholdShop(1, 1));
    EXPECT_EQ(map.GetRoom(0)->Kind, eRoomType::Normal);
    EXPECT_EQ(population.ShopRooms.size(), 2u);
    random.ExpectAllDrawn();
    population.CarriedOver.clear();
}

} // namespace
