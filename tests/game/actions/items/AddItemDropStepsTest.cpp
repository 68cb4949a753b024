/*
 * Checks how the contents of a container spill onto the floor around it. SpillAction wraps the
 * step builder in an action, so the fixture can prepare it, which settles cells and charges, and
 * then play it, after which the floor and the log are read. The tests cover a spill with an
 * occupied neighbour and one with too few free cells.
 */
#include "game/actions/items/ItemActionFloor.h"

#include "game/actions/items/AddItemDropSteps.h"
#include "game/actions/items/ItemActionSteps.h"
#include "items/kinds/CSukimaImpl.h"

namespace {

using ItemActionSteps::NameOf;

// Plays the spill of a container lying at a cell.
class SpillAction : public ActAction {
public:
    SpillAction(const ActorRunContext* run, IGameObj* floorItem, GridPoint cell)
        : ActAction(nullptr), run_(run), floorItem_(floorItem), cell_(cell)
    {
    }
    std::int32_t GetType() const override { return 0; }
    bool Prepare() override
    {
        // The builder adds its steps to this action's own command list, starting at time 0. The
        // map must already be set when Prepare runs, because it is dereferenced here.
        AddItemDropSteps(commands, run_, *map, floorItem_, cell_, 0.0f);
        return true;
    }

private:
    const ActorRunContext* run_;
    IGameObj* floorItem_;
    GridPoint cell_;
};

class AddItemDropStepsTest : public ItemActionFloor {
protected:
    // Makes a registered container with the given number of places and fills it in order. The
    // capacity is set before the inserts so that the contents fit, and the order decides which
    // item looks for a cell first.
    CSukimaImpl* Container(std::int32_t places, const std::vector<IItemImpl*>& contents)
    {
        auto* container = dynamic_cast<CSukimaImpl*>(registry->CreateItem(Sukima, 1));
        EXPECT_NE(container, nullptr);
        container->SetCapacity(places);
        for (IItemImpl* item : contents)
            EXPECT_TRUE(container->Insert(item));
        return container;
    }
    const ActorRunContext* Run() { return &rig->objects.ActorKind().run; }
};

TEST_F(AddItemDropStepsTest, TheContentsTakeTheNextFreeCellsInTurn_TheContainerIsGone)
{
    Build({
        "HHHHHH",
        "H....H",
        "H....H",
        "HHHHHH",
    });
    IItemImpl* a = registry->CreateItem(Other, 0);
    IItemImpl* b = registry->CreateItem(Other, 1);
    IItemImpl* taken = registry->CreateItem(Other, 2);
    ASSERT_TRUE(Lay(taken, {3, 1})); // the second offset is taken: b goes on to the third
    CSukimaImpl* container = Container(3, {a, b});
    IGameObj* floorItem = Lay(container, {2, 1});
    ASSERT_NE(floorItem, nullptr);
    // The search starts at the container's own cell (2,1), which a gets. The next offset, (3,1),
    // is occupied, so b ends up at (1,1).
    SpillAction action(Run(), floorItem, {2, 1});
    ASSERT_TRUE(Prepare(action));
    EXPECT_EQ(Sounds(action), (std::vector<std::int32_t>{50}));
    PlayAction(action);
    EXPECT_EQ(ItemAt({2, 1}), a) << "the container no longer holds its own cell";
    EXPECT_EQ(ItemAt({1, 1}), b);
    EXPECT_FALSE(Registered(container));
    EXPECT_EQ(Lines().back(), "2個のアイテムが地面に落ちた。");
}

TEST_F(AddItemDropStepsTest, WithoutRoomAnItemIsLostAndChargedWhenUnpaid_ALandedOneOutsideTheShopIsCharged)
{
    // The single open cell is the container's own, so the first item lands there and the second
    // has nowhere to go.
    Build({
        "HHH",
        "H.H",
        "HHH",
    });
    IItemImpl* lands = registry->CreateItem(Other, 4);
    IItemImpl* lost = registry->CreateItem(Other, 4);
    lands->SetUnpaid();
    lost->SetUnpaid();
    const std::int32_t price = lands->GetBuyPrice();
    ASSERT_GT(price, 0);
    // The name is read now because the item is gone from the registry by the time its log line is
    // compared.
    const std::string lostName = NameOf(lost);
    CSukimaImpl* container = Container(2, {lands, lost});
    IGameObj* floorItem = Lay(container, {1, 1});
    SpillAction action(Run(), floorItem, {1, 1});
    ASSERT_TRUE(Prepare(action));
    // The debt is already complete after Prepare, before anything plays: one price for the item
    // landing outside a shop and one for the lost item. Both are of the same kind, hence 2 *
    // price.
    EXPECT_EQ(rig->host.ShopDebt, 2 * price);
    EXPECT_FALSE(lands->IsUnpaid());
    PlayAction(action);
    EXPECT_EQ(ItemAt({1, 1}), lands);
    EXPECT_FALSE(Registered(lost));
    const std::vector<std::string> lines = Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), lostName + "はなくなってしまった。"), lines.end());
    // The closing line counts landed items, so two contents with one lost give 1.
    EXPECT_EQ(lines.back(), "1個のアイテムが地面に落ちた。");
}

} // namespace
