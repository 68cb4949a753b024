/*
 * Checks how the map fills shops, monster houses and buried treasure, each on a small drawn floor.
 * A test builds the floor, fills in the tables of the description, calls the map's set-up and then
 * reads the outcome from two recording hosts: one holds the items and actors, the other notes shop
 * rooms, keepers and sleepers. Floor and tables must be in place before the set-up call, because
 * it works from both.
 */
#include "dungeon/map/PopulationFixture.h"

#include "dungeon/map/CCell.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class SpecialRooms : public PopulationFixture {
protected:
    /// Items lying in the room's rectangle, by cell.
    std::vector<GridPoint> ItemCells(std::int32_t roomIndex)
    {
        std::vector<GridPoint> cells;
        const CRoom* room = map.GetRoom(roomIndex);
        // Walks the host's whole item list instead of the room's cells, so two items sharing a
        // cell would give that cell twice and raise the counts checked below.
        for (IGameObj* item : host.FloorItems())
            if (room->Contains(item->cell.x, item->cell.y))
                cells.push_back(item->cell);
        return cells;
    }
};

TEST(ShopBlock, SizeFollowsTheRoomAndSmallRoomsAreRefused)
{
    struct Case {
        std::int32_t w, h;
        GridPoint block;
    };
    // A block of {0, 0} means no shop fits. 4 x 5 just passes with 2 x 3, while 4 x 4 is a row
    // short and 3 x 9 a column short. Both 6 x 5 and 9 x 9 give 3 x 3.
    for (const Case& c : std::vector<Case>{{6, 5, {3, 3}}, {4, 5, {2, 3}}, {4, 4, {0, 0}}, {3, 9, {0, 0}}, {9, 9, {3, 3}}})
        EXPECT_EQ(CDungeonMap::ShopBlockSize(c.w, c.h), c.block) << c.w << " x " << c.h;
}

TEST_F(SpecialRooms, ShopCountsOnlyEligibleRowsAndCentresItsGoods)
{
    // A 4 x 5 room with one door on its left: the keeper watches from the entrance outside it.
    ASSERT_TRUE(floor.Build({"HHHHHH", "H....H", "ED...H", "H....H", "H....H", "H....H", "HHHHHH"},
                            {eRoomType::Shop}));
    description.Floor.ShopRateTable = {{0, 1}};
    // The 4 x 5 room has a 2 x 3 block, so six cells: nine goods cannot fit and four can, filling
    // two rows of two.
    description.Shops = {ShopRecord{{{9, 1}, {4, 3}}, {{.Category = 3, .Kind = 1, .Weight = 1, .First = 1}}}};
    ASSERT_TRUE(map.MakeShop(0));
    EXPECT_TRUE(map.HasShop());
    EXPECT_EQ(population.ShopRooms, std::vector<std::int32_t>{0});
    ASSERT_EQ(population.Keepers.size(), 1u);
    EXPECT_EQ(population.Keepers[0].first, 0);
    EXPECT_EQ(population.Keepers[0].second, (GridPoint{0, 2})) << "the door's entrance, not the door";

    const std::vector<GridPoint> goods = ItemCells(0);
    ASSERT_EQ(goods.size(), 4u);
    std::set<std::int32_t> xs, ys;
    for (const GridPoint& at : goods) {
        xs.insert(at.x);
        ys.insert(at.y);
        EXPECT_TRUE(RecordingMapHost::Fake(map.GetCell(at.x, at.y)->Occupant(kGameObjItem))->Held->Facts.Unpaid);
    }
    EXPECT_EQ(xs, (std::set<std::int32_t>{2, 3})) << "two columns in the middle of four";
    ASSERT_EQ(ys.size(), 2u);
    // Floor rows run from 1 to 5, so two rows cannot sit exactly in the middle: 2 and 3 or 3 and 4
    // are equally good.
    EXPECT_TRUE(*ys.begin() == 2 || *ys.begin() == 3) << "two rows centred in five";
}

TEST_F(SpecialRooms, ShopRefusesSmallRoomsAndGoodsFewerThanARowLayNothing)
{
    ASSERT_TRUE(floor.Build({"HHHHHH", "H....H", "H....H", "H....H", "H....H", "HHHHHH"}, {eRoomType::Shop}));
    description.Floor.ShopRateTable = {{0, 1}};
    description.Shops = {ShopRecord{{}, {{.Category = 3, .Kind = 1, .Weight = 1, .First = 1}}}};
    EXPECT_FALSE(map.MakeShop(0));
    // The floor was built with this room as a Shop, so a refusal has to take the kind back as well
    // as return false.
    EXPECT_EQ(map.GetRoom(0)->Kind, eRoomType::Normal);

    ASSERT_TRUE(floor.Build({"HHHHHHHH", "H......H", "H......H", "H......H", "H......H", "H......H", "HHHHHHHH"}));
    description.Shops = {ShopRecord{{{1, 1}}, {{.Category = 3, .Kind = 1, .Weight = 1, .First = 1}}}};
    EXPECT_TRUE(map.CanMakeShop(0));
    // Success tells that the room became the shop, not that goods were laid: one good over three
    // columns gives 1 / 3 = 0 full rows, yet the floor's single shop is used up.
    EXPECT_TRUE(map.MakeShop(0));
    EXPECT_TRUE(ItemCells(0).empty()) << "one good in a block three wide makes no row";
    EXPECT_FALSE(map.CanMakeShop(0)) << "a floor has one shop";
}

TEST_F(SpecialRooms, MonsterHouseEnemiesSleepUnlessTheLeaderIsInside)
{
    description.MonsterHouses.resize(2);
    for (MonsterHouseRecord& record : description.MonsterHouses) {
        record.EnemyCount = {3, 3};
        record.Enemies = {{7, 1, 1, 1}};
    }
    // A different enemy type in the second record exposes a wrong choice of record, since each
    // enemy found below must be of type 7.
    description.MonsterHouses[1].Enemies = {{8, 1, 1, 1}};
    for (bool leaderInside : {false, true}) {
        // Both passes share one fixture, so sleepers noted in the first would otherwise be counted
        // in the second.
        population.Asleep.clear();
        ASSERT_TRUE(floor.Build({"HHHHHHHHH", "H...H...H", "H...+...H", "H...H...H", "HHHHHHHHH"},
                                {eRoomType::MonsterHouse}, {".........", leaderInside ? ".@......." : ".......@.",
                                                            ".........", ".........", "........."}));
        population.Thief = true; // every house uses record 0
        // The length before the call marks where the newly made actors start in the host's list,
        // which keeps those placed by the layout out of the count.
        const std::size_t before = host.Actors().size();
        ASSERT_TRUE(map.MakeMonsterHouse(0));
        EXPECT_EQ(population.MonsterHouseIndex, 0);
        std::int32_t inside = 0;
        const std::vector<IGameObj*> actors = host.Actors();
        for (IGameObj* actor : std::vector<IGameObj*>(actors.begin() + static_cast<std::ptrdiff_t>(before), actors.end()))
            if (host.ActorCategory(actor) == 3 && map.GetRoomIndexAt(actor->cell.x, actor->cell.y) == 0) {
                ++inside;
                EXPECT_EQ(host.ActorType(actor), 7);
            }
        EXPECT_EQ(inside, 3);
        EXPECT_EQ(population.Asleep.size(), leaderInside ? 0u : 3u);
    }
}

TEST_F(SpecialRooms, BuriedTreasureHasAWarpTrapOnOneFreeCellAndItemsOnTheRest)
{
    ASSERT_TRUE(floor.Build({"HHHHHH", "H....H", "H....H", "H....H", "HHHHHH"}, {eRoomType::BuriedTreasure}));
    description.Floor.TreasureRateTable = {{0, 1}};
    description.Treasures = {TreasureRecord{{{.Category = 0, .Kind = 2, .Weight = 1, .First = 1}}, {}, {}}};
    ASSERT_TRUE(map.SetUpSpecialRooms(false));
    EXPECT_EQ(map.GetRoom(0)->Kind, eRoomType::BuriedTreasure);
    // The room is 4 x 3, so one trap and eleven items take up its twelve cells. The trap lies in
    // the item list too and is told apart only by its facts.
    std::int32_t traps = 0, items = 0;
    for (IGameObj* item : host.FloorItems()) {
        const auto facts = host.DescribeFloorItem(item);
        (facts.WarpTrap ? traps : items) += 1;
    }
    EXPECT_EQ(traps, 1);
    EXPECT_EQ(items, 11);
    for (std::int32_t y = 1; y <= 3; ++y)
        for (std::int32_t x = 1; x <= 4; ++x)
            EXPECT_NE(map.GetCell(x, y)->Occupant(kGameObjItem), nullptr) << x << "," << y;
}

TEST_F(SpecialRooms, ResumingOnlyRebindsTheShop)
{
    ASSERT_TRUE(floor.Build({"HHHHHHHHH", "H...H...H", "H...+...H", "H...H...H", "HHHHHHHHH"},
                            {eRoomType::Normal, eRoomType::Shop}));
    ASSERT_TRUE(map.SetUpSpecialRooms(true));
    // Room 1 is the shop; the empty item list shows that resuming lays no second set of goods.
    EXPECT_EQ(population.Rebound, std::vector<std::int32_t>{1});
    EXPECT_TRUE(host.FloorItems().empty());
}

} // namespace
