/*
 * Checks an item dropped on a floor cell: where it comes to rest, when it is logged or destroyed,
 * and when unpaid goods are charged. The drops go through the rig's maker, which reports whether
 * an action was pushed for playing. The cell and the debt are settled at that moment, while the
 * log line and the removal of a lost item wait for Play, unless the drop is unseen.
 */
#include "game/actions/items/ItemActionFloor.h"

#include "game/actions/items/CDropItemAction.h"

namespace {

using CDropItemActionTest = ItemActionFloor;

TEST_F(CDropItemActionTest, ItemFliesToTheNearestFreeCellAndIsLoggedOnLanding)
{
    Build({
        "HHHHHHH",
        "H@....H",
        "H.....H",
        "HHHHHHH",
    });
    IItemImpl* first = registry->CreateItem(Other, 0);
    IItemImpl* second = registry->CreateItem(Other, 1);
    ASSERT_TRUE(Lay(first, {3, 1}));
    ASSERT_TRUE(rig->makers.dropItem(GridPoint{3, 1}, second, 0.0f));
    // The map already holds the item at (4,1) before anything is played. The log line is what
    // waits for the landing.
    EXPECT_EQ(ItemAt({4, 1}), second); // the first offset after the occupied centre
    Play();
    EXPECT_EQ(Lines(), (std::vector<std::string>{std::string(second->GetDisplayName()) + "は地面に落ちた。"}));
}

TEST_F(CDropItemActionTest, WithNoFreeCellTheItemFliesThenVanishes_UnseenItGoesAtOnce)
{
    for (const bool seen : {true, false}) {
        SCOPED_TRACE(seen);
        TearDown();
        SetUp();
        Build({
            "HHHHHHHHHHHHHH",
            "H@++++++++HHHH",
            "HHHHHHHHH+HHHH",
            "HHHHHHHHHHHHHH",
        });
        rig->map.SetDark(true);
        IItemImpl* item = registry->CreateItem(Other, 2);
        // The item is removed from the registry in both runs, so its name is copied while it still
        // exists.
        const std::string name = item->GetDisplayName();
        // A corridor cell boxed in by walls: the only free cells are the corridor's own, all taken.
        for (const GridPoint at : {GridPoint{7, 1}, GridPoint{8, 1}, GridPoint{9, 1}, GridPoint{9, 2}})
            ASSERT_TRUE(Lay(registry->CreateItem(Other, 0), at));
        // The cells within two steps of (9,1) are taken. (6,1), three steps away, is free, but the
        // item still vanishes, so the search must end before it.
        const GridPoint origin{9, 1};
        // On the dark floor the leader's place decides what is seen: from (1,1) the drop is out of
        // sight, from (8,1) it is right beside him.
        if (!seen)
            rig->map.MoveObjectToCell(1, 1, &Actor('@')); // leader far away on a dark floor
        else
            rig->map.MoveObjectToCell(8, 1, &Actor('@'));
        rig->map.GetCell(8, 1)->Type = seen ? eCellType::Corridor : eCellType::Corridor;
        const std::size_t registered = registry->Items().size();
        const bool pushed = rig->makers.dropItem(origin, item, 0.0f);
        if (!seen) {
            // False tells the caller that nothing was queued: the item is already gone and its
            // line logged without a call to Play.
            EXPECT_FALSE(pushed);
            EXPECT_FALSE(Registered(item));
            EXPECT_EQ(Lines(), (std::vector<std::string>{name + "はなくなってしまった。"}));
            EXPECT_EQ(registry->Items().size(), registered - 1);
            continue;
        }
        EXPECT_TRUE(pushed);
        EXPECT_TRUE(Registered(item)); // it goes when it lands
        Play();
        EXPECT_FALSE(Registered(item));
        EXPECT_EQ(Lines(), (std::vector<std::string>{name + "はなくなってしまった。"}));
    }
}

} // namespace

namespace {

TEST_F(CDropItemActionTest, UnpaidGoodsDroppedOutsideTheShopAreCharged_LostOnesStayMarked)
{
    for (const bool room : {true, false}) {
        SCOPED_TRACE(room);
        TearDown();
        SetUp();
        Build({
            "HHHHHHH",
            "H@+++HH",
            "HHHHHHH",
        });
        IItemImpl* item = registry->CreateItem(Other, 4);
        item->SetUnpaid();
        const std::int32_t price = item->GetBuyPrice();
        ASSERT_GT(price, 0);
        // Cells 1 to 4, the leader's included, are the whole corridor. Filling them forces the
        // loss of the item.
        if (!room) { // every cell of the corridor taken
            for (std::int32_t x = 1; x <= 4; ++x)
                ASSERT_TRUE(Lay(registry->CreateItem(Other, 0), {x, 1}));
        }
        ASSERT_TRUE(rig->makers.dropItem(GridPoint{3, 1}, item, 0.0f));
        // The price is charged on the drop itself, before Play, whether the item lands or is lost.
        // The mark differs: it is cleared on landing but kept on an item about to vanish.
        EXPECT_EQ(rig->host.ShopDebt, price);
        if (room) {
            EXPECT_FALSE(item->IsUnpaid());
            continue;
        }
        EXPECT_TRUE(item->IsUnpaid());
        Play();
        EXPECT_FALSE(Registered(item));
    }
}

} // namespace
