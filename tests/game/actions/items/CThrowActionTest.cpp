/*
 * Checks where a thrown item ends up and when it gets there: on a floor cell, in a landform, in a
 * catcher's hands, scattered as a container's contents, or gone. Each test draws a small map,
 * prepares a throw in a given direction and plays it frame by frame. Timing is measured by a
 * callback that notes the first frame on which the flying object is visible or the item lies on
 * its cell. The remaining results come from the map, the registry and the logged lines.
 */
#include "game/actions/items/ItemActionFloor.h"

#include "game/actions/items/CThrowAction.h"
#include "game/actions/items/ItemActionSteps.h"
#include "characters/plain/Sanae.h"
#include "items/kinds/CSukimaImpl.h"
#include "support/FakeFloorObject.h"

using ItemActionSteps::NameOf;

namespace {

using CThrowActionTest = ItemActionFloor;

TEST_F(CThrowActionTest, DownAnEmptyCorridorItLandsOnTheTenthCellAfterTheMotionAndTheFlight)
{
    Build({
        "HHHHHHHHHHHHHHHH",
        "H@++++++++++++HH",
        "HHHHHHHHHHHHHHHH",
    });
    CActor& leader = Actor('@');
    IItemImpl* item = Give(leader, Other, 0);
    // Direction 2 throws to the right, towards growing x.
    CThrowAction action(&leader, item, 2, 25, nullptr);
    ASSERT_TRUE(Prepare(action));
    IGameObj* flying = action.FlyingObject();
    // -1 means not seen yet, so only the first matching frame is kept.
    std::int32_t shownAt = -1, landedAt = -1;
    PlayAction(action, [&](std::int32_t frame) {
        if (shownAt < 0 && flying->visible)
            shownAt = frame;
        if (landedAt < 0 && ItemAt({11, 1}) == item)
            landedAt = frame;
    });
    // The leader stands at x = 1, so ten cells further is x = 11; the corridor goes on to 13,
    // which shows that the range and not the wall ends the flight.
    EXPECT_EQ(ItemAt({11, 1}), item);
    // Shown from 0.26 s; 1000 pixels at 0.0005 s each; then the 0.15 s hop onto the cell.
    EXPECT_NEAR(shownAt * TurnRig::kDt, 0.26f, TurnRig::kDt);
    // The three parts add up to 0.91 s, about 58 frames of 1/64 s; two frames of slack cover the
    // rounding between them.
    EXPECT_NEAR(landedAt * TurnRig::kDt, 0.26f + 0.5f + 0.15f, 2 * TurnRig::kDt);
    const std::string name = item->GetDisplayName();
    EXPECT_EQ(Lines(), (std::vector<std::string>{std::string(leader.GetName()) + "は" + name + "をなげた！",
                                                 name + "は地面に落ちた。"}));
}

TEST_F(CThrowActionTest, ALandformThatTakesThrownItemsIsHandedTheItemInsteadOfALanding)
{
    // Both kinds of landform are told of the flying object exactly once; they differ in whether
    // the item is also laid on the cell.
    for (const bool accepts : {true, false}) {
        SCOPED_TRACE(accepts);
        TearDown();
        SetUp();
        Build({
            "HHHHHHH",
            "H@...LH",
            "HHHHHHH",
        });
        CActor& leader = Actor('@');
        auto* landform = dynamic_cast<FakeFloorObject*>(rig->map.GetCell(5, 1)->Occupant(kGameObjLandform));
        ASSERT_NE(landform, nullptr);
        landform->AcceptsThrownItems = accepts;
        IItemImpl* item = Give(leader, Other, 0);
        CThrowAction action(&leader, item, 2, -1, nullptr);
        ASSERT_TRUE(Prepare(action));
        // Noted before playing, since afterwards an early call could not be told from one made at
        // the end of the flight.
        const bool enteredWhilePreparing = !landform->Entered.empty();
        PlayAction(action);
        ASSERT_EQ(landform->Entered.size(), 1u);
        EXPECT_EQ(landform->Entered.front(), action.FlyingObject());
        // Even when the landform takes the item, the throw itself does not delete it.
        EXPECT_TRUE(Registered(item));
        if (accepts) {
            EXPECT_FALSE(enteredWhilePreparing) << "handed over when the flight ends";
            EXPECT_EQ(ItemAt({5, 1}), nullptr);
            EXPECT_TRUE(Lines().empty());
        } else {
            EXPECT_EQ(ItemAt({5, 1}), item);
        }
    }
}

TEST_F(CThrowActionTest, FromAnUnseenCellTheFlightShowsLater)
{
    Build({
        "HHHHHHHHHHHHHHHHHHHHHHH",
        "H@.........+++++++++++H",
        "HHHHHHHHHHHHHHHHHHHHHHH",
    });
    rig->map.SetDark(true);
    CActor& leader = Actor('@');
    CActor& enemy = rig->Make(kActorEnemy);
    // The room ends at x = 10, so three dark corridor cells, 13 to 11, lie between the thrower and
    // the room.
    rig->map.PutObject(14, 1, &enemy); // throws toward the leader's room from the dark corridor
    IItemImpl* item = registry->CreateItem(Other, 0);
    ASSERT_EQ(enemy.PutInInventory(item), item);
    // Direction 6 throws to the left, the opposite of 2.
    CThrowAction action(&enemy, item, 6, -1, nullptr);
    ASSERT_TRUE(Prepare(action));
    IGameObj* flying = action.FlyingObject();
    std::int32_t shownAt = -1;
    PlayAction(action, [&](std::int32_t frame) {
        if (shownAt < 0 && flying->visible)
            shownAt = frame;
    });
    EXPECT_NEAR(shownAt * TurnRig::kDt, 0.2f, TurnRig::kDt);
    (void)leader;
}

TEST_F(CThrowActionTest, ALandingOnWaterStepsOneCellBack)
{
    Build({
        "HHHHHHHH",
        "H@++++~H",
        "HHHHHHHH",
    });
    CActor& leader = Actor('@');
    IItemImpl* item = Give(leader, Other, 0);
    CThrowAction action(&leader, item, 2, -1, nullptr);
    ASSERT_TRUE(Prepare(action));
    PlayAction(action);
    // The wall at x = 7 would leave the item on the water at x = 6, so it comes to rest at x = 5.
    EXPECT_EQ(ItemAt({5, 1}), item);
}

TEST_F(CThrowActionTest, WithLongCastItPassesWallsHitsEveryoneAndIsGone)
{
    Build({
        "HHHHHHHHHHH",
        "H@.e.H.e..H",
        "HHHHHHHHHHH",
    });
    CActor& leader = Actor('@');
    // The ability sits on an amulet and is given to the thrower by equipping it, not by anything
    // on the thrown item.
    IItemImpl* amulet = Make(Amulet, 0, {CThrowAction::kLongCast});
    ASSERT_EQ(leader.PutInInventory(amulet), amulet);
    leader.EquipAmulet(amulet);
    IItemImpl* item = Give(leader, Weapon, 0);
    // Taken before the throw, because the item is no longer registered once the throw is over.
    const std::string name = NameOf(item);
    CThrowAction action(&leader, item, 2, -1, nullptr);
    ASSERT_TRUE(Prepare(action));
    PlayAction(action);
    const std::vector<std::string> lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), name + "はなくなってしまった。");
    std::int32_t hits = 0;
    // Counts the damage lines of single targets. The average line is left out by its own word, so
    // the enemy at x = 3 and the one behind the wall at x = 7 give exactly 2.
    for (const std::string& line : lines)
        hits += line.find("のダメージをあたえた。") != std::string::npos && line.find("平均") == std::string::npos;
    EXPECT_EQ(hits, 2);
    // rfind with position 0 matches only at the start of the line, so this asks for a line that
    // begins with the average.
    EXPECT_NE(std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("平均", 0) == 0; }),
              lines.end());
    EXPECT_FALSE(Registered(item));
}

TEST_F(CThrowActionTest, AContainerThrownAtAWallBurstsAndSpillsItsContents)
{
    Build({
        "HHHHHHHH",
        "H@.....H",
        "H......H",
        "HHHHHHHH",
    });
    CActor& leader = Actor('@');
    auto* container = static_cast<CSukimaImpl*>(Give(leader, Sukima, 1));
    container->SetCapacity(3);
    IItemImpl* a = registry->CreateItem(Other, 0);
    IItemImpl* b = registry->CreateItem(Other, 1);
    ASSERT_TRUE(container->Insert(a));
    ASSERT_TRUE(container->Insert(b));
    CThrowAction action(&leader, container, 2, -1, nullptr);
    ASSERT_TRUE(Prepare(action));
    PlayAction(action);
    EXPECT_FALSE(Registered(container));
    // The contents spill in the order they were inserted: the first takes the last floor cell
    // before the wall at x = 7, the next goes to the cell beside it.
    EXPECT_EQ(ItemAt({6, 1}), a);
    EXPECT_EQ(ItemAt({5, 1}), b);
    EXPECT_EQ(Lines().back(), "2個のアイテムが地面に落ちた。");
}

} // namespace

namespace {

// A character that catches what is thrown at it, standing in for the ones that do.
class CatchingBehaviour : public Sanae {
public:
    using Sanae::Sanae;
    // Answering true tells the action that the item has been taken over. The item is noted so that
    // the test can tell whether the catcher was asked at all.
    bool CatchItem(CCommandController&, IItemImpl* item, float) override
    {
        caught = item;
        return true;
    }
    // Static because the factory makes the behaviours and the test never holds one. It outlives a
    // pass of the loop and has to be cleared at the start of each.
    static inline IItemImpl* caught = nullptr;
};

TEST_F(CThrowActionTest, AnAwakeCatcherTakesTheItemOver_AsleepItIsHit)
{
    for (const bool asleep : {false, true}) {
        SCOPED_TRACE(asleep);
        TearDown();
        SetUp();
        CatchingBehaviour::caught = nullptr;
        // Must be in place before Build, which creates the actors. Every actor gets this
        // behaviour, the leader included.
        CActor::SetBehaviourFactory(
            [](std::int32_t, CActor& actor) -> std::unique_ptr<IActorImpl> { return std::make_unique<CatchingBehaviour>(actor); });
        Build({
            "HHHHHHHH",
            "H@..e..H",
            "HHHHHHHH",
        });
        // Put back at once, so that actors made later are not given the catching behaviour.
        CActor::SetBehaviourFactory(nullptr);
        CActor& leader = Actor('@');
        CActor& catcher = Actor('e');
        catcher.status.type = CThrowAction::kCatcherType;
        if (asleep)
            catcher.AddCondition(Sleep, 10);
        IItemImpl* item = Give(leader, Other, 0);
        const std::string name = NameOf(item);
        CThrowAction action(&leader, item, 2, -1, nullptr);
        ASSERT_TRUE(Prepare(action));
        PlayAction(action);
        if (asleep) {
            EXPECT_EQ(CatchingBehaviour::caught, nullptr);
            continue;
        }
        EXPECT_EQ(CatchingBehaviour::caught, item);
        // The catch is the whole log: no damage line and no landing line goes with it.
        EXPECT_EQ(Lines(), (std::vector<std::string>{std::string(catcher.GetName()) + "は" + name + "をキャッチした！"}));
    }
}

} // namespace
