/*
 * Checks how the object manager queues, delivers and cancels messages between game objects. The
 * fixture gives each test two registered actors; a test sends through the manager, then moves time
 * on, either turn by turn with EndTurn or by one direct DeliverDueMessages call. What arrived is
 * read from the list each test object keeps, and what still waits from QueuedMessageCount.
 */
#include "game/objects/CGameObjManager.h"
#include "support/RecordingTurnHooks.h"
#include "support/TestGameObj.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class GameObjMessageTest : public ::testing::Test {
protected:
    GameObjMessageTest()
    {
        manager.SetKindHandler(kGameObjActor, &actors);
        manager.CreateMessageQueue();
        first = actors.Make(manager);
        second = actors.Make(manager);
    }

    /// The turn loop's turn end: the number moves on, then due messages are delivered.
    void EndTurn()
    {
        ++turns.turnNumber;
        manager.DeliverDueMessages(turns.GetTurnNumber());
    }

    // Declared before the manager, which is built on it; a test writes to it to choose the id of
    // the next object made.
    std::uint32_t counter = 0;
    TestKindHandler actors{kGameObjActor};
    CGameObjManager manager{counter};
    RecordingTurnHooks turns;
    TestGameObj* first;
    TestGameObj* second;
};

TEST_F(GameObjMessageTest, MessageDueAtTurn800ArrivesAsTheTurnBecomes800)
{
    turns.turnNumber = 10;
    EXPECT_EQ(manager.SendMessage(first->id, 3, 2, 800, 9), 1);
    // Runs 789 turn ends, from turn 10 to 799, and stops at the first early delivery. Only the
    // next one, which makes the number 800, may deliver.
    while (turns.turnNumber < 799) {
        EndTurn();
        ASSERT_TRUE(first->messages.empty()) << "turn " << turns.turnNumber;
    }
    EndTurn();
    ASSERT_EQ(first->messages.size(), 1u);
    const GameObjMessage& message = first->messages[0];
    EXPECT_EQ(message.sender, 3);
    EXPECT_EQ(message.target, first->id);
    EXPECT_EQ(message.kind, 2);
    EXPECT_EQ(message.dueTurn, 800);
    EXPECT_EQ(message.value, 9);
    EXPECT_EQ(manager.QueuedMessageCount(), 0u);
}

TEST_F(GameObjMessageTest, MessagesDueTheSameTurnKeepTheirOrder)
{
    for (std::int32_t value = 0; value < 5; ++value)
        manager.SendMessage(first->id, -1, 1, 3, value);
    // Sent last but due a turn earlier, so it comes out first when a single call delivers both
    // turn 2 and turn 3.
    manager.SendMessage(first->id, -1, 1, 2, 99);
    manager.DeliverDueMessages(3);
    std::vector<std::int32_t> values;
    for (const GameObjMessage& message : first->messages)
        values.push_back(message.value);
    EXPECT_EQ(values, (std::vector<std::int32_t>{99, 0, 1, 2, 3, 4}));
}

TEST_F(GameObjMessageTest, DueTurnZeroOrBelowIsDeliveredAtOnce)
{
    for (std::int32_t due : {0, -5}) {
        EXPECT_EQ(manager.SendMessage(second->id, -1, 0, due, due), 1);
        EXPECT_EQ(manager.QueuedMessageCount(), 0u);
    }
    EXPECT_EQ(second->messages.size(), 2u);
    EXPECT_EQ(manager.SendMessage(0x7777, -1, 0, 0, 0), 0); // nobody has that id
}

TEST_F(GameObjMessageTest, CancelWithKindMinusOneSparesOtherObjects)
{
    manager.SendMessage(first->id, -1, 0, 5, 0);
    manager.SendMessage(first->id, -1, 1, 5, 0);
    manager.SendMessage(second->id, -1, 1, 5, 0);
    manager.CancelMessages(second->id, 0); // another kind: nothing
    EXPECT_EQ(manager.QueuedMessageCount(), 3u);
    // Kind -1 matches both kinds queued for this object, 0 and 1, which leaves one of the three
    // messages.
    manager.CancelMessages(first->id, -1);
    manager.DeliverDueMessages(5);
    EXPECT_TRUE(first->messages.empty());
    EXPECT_EQ(second->messages.size(), 1u);
}

TEST_F(GameObjMessageTest, TargetsKeepTheirWholeId)
{
    counter = 0x8000; // a partner made late in a long run
    TestGameObj* late = actors.Make(manager);
    // Cut to 16 bits, 0x18000 becomes 0x8000, so comparing shortened ids would let the twin take
    // the message.
    counter = 0x18000; // shares its low 16 bits
    TestGameObj* twin = actors.Make(manager);
    manager.SendMessage(late->id, -1, 2, 4, 0);
    manager.DeliverDueMessages(4);
    EXPECT_EQ(late->messages.size(), 1u);
    EXPECT_TRUE(twin->messages.empty());
}

TEST_F(GameObjMessageTest, MessageToAGoneObjectIsDropped)
{
    manager.SendMessage(first->id, -1, 2, 4, 0);
    manager.Retire(first);
    // Delivery takes the message off the queue even though its target is gone; it is not kept for
    // another try.
    manager.DeliverDueMessages(4);
    EXPECT_TRUE(first->messages.empty());
    EXPECT_EQ(manager.QueuedMessageCount(), 0u);
}

} // namespace
