#include "support/TurnFloor.h"

#include "game/actions/ActAction.h"
#include "game/actors/DeadInfo.h"
#include "game/turns/ITurnRunHost.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kEast = 2, kWest = 6;

// An action that plays for a few frames and does nothing else.
class Pause : public ActAction {
public:
    explicit Pause(std::int32_t frames) : frames_(frames) {}
    bool Prepare() override { return true; }
    bool Update(float) override { return --frames_ <= 0; }

private:
    std::int32_t frames_;
};

using TurnManagerTest = TurnFloor;

TEST_F(TurnManagerTest, QuickLeaderAndQuickEnemyTakeTheStatesInOrderAndWalkTogether)
{
    Build({
        "HHHHHHHHHHH",
        "H@.......eH",
        "HHHHHHHHHHH",
    });
    CActor& leader = Actor('@');
    CActor& enemy = Actor('e');
    leader.AddCondition(Quick, 50);
    enemy.AddCondition(Quick, 50);
    std::vector<std::size_t> queuedAtInput, queuedAfterEnemyStep;
    Control(leader).input = [&](CActor& self) {
        if (turns.GetTurnNumber() > 0)
            return false; // the player waits at the next turn
        queuedAtInput.push_back(actions.QueuedCount());
        Step(self, kEast);
        return true;
    };
    Control(enemy).decide = [](CActor&) { return 0; };
    Control(enemy).move = [&](CActor& self) {
        Step(self, kWest);
        queuedAfterEnemyStep.push_back(actions.QueuedCount());
    };
    std::vector<std::int32_t> trace;
    turns.TraceStates(&trace);
    ASSERT_TRUE(RunToTurn(1));

    EXPECT_EQ(trace, (std::vector<std::int32_t>{1, 2, 1, 3, 4, 5, 0, 1}));
    // The first walk played alone; the second waited in the queue for the enemy's steps,
    // which merged into one walk beside it.
    EXPECT_EQ(queuedAtInput, (std::vector<std::size_t>{0, 0}));
    EXPECT_EQ(queuedAfterEnemyStep, (std::vector<std::size_t>{2, 2}));
    EXPECT_EQ(leader.cell.x, 3);
    EXPECT_EQ(enemy.cell.x, 7);
    // Both spent their two actions: the new turn's gain is all they hold.
    EXPECT_EQ(leader.gauge, 200);
    EXPECT_EQ(enemy.gauge, 200);
}

TEST_F(TurnManagerTest, ATurnWithNothingToPlayStillTakesAFrame)
{
    Build({
        "HHHHHH",
        "H@..eH",
        "HHHHHH",
    });
    CActor& enemy = Actor('e');
    Control(Actor('@')).input = [](CActor&) { return true; }; // waits a turn, posting nothing
    Control(enemy).decide = [](CActor&) { return 1; };        // acts, posting nothing
    enemy.AddCondition(Slow, 50);
    ASSERT_TRUE(game.Run(9));
    EXPECT_EQ(turns.GetTurnNumber(), 8);
    EXPECT_GE(enemy.gauge, 0);
    EXPECT_EQ(dungeon.enemyPops.size(), 8u);
}

struct EndingCase {
    std::uint32_t flag;
    std::int32_t ending;
};

class TurnEndingTest : public TurnFloor, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(TurnEndingTest, SuspendOrGiveUpDuringInputEndsTheFloorWithoutSpendingTheAction)
{
    Build({
        "HHHH",
        "H@.H",
        "HHHH",
    });
    CActor& leader = Actor('@');
    std::int32_t asked = 0;
    Control(leader).input = [&](CActor&) {
        if (++asked < 3)
            return false; // the player thinks for two frames
        dungeon.flags |= GetParam().flag;
        return true;
    };
    ASSERT_TRUE(game.RunUntil([&] { return !endings.empty(); }));
    EXPECT_EQ(endings.front(), GetParam().ending);
    EXPECT_EQ(leader.gauge, 100);
    EXPECT_EQ(asked, 3);
}

INSTANTIATE_TEST_SUITE_P(Flags, TurnEndingTest, ::testing::Values(EndingCase{kSuspend, 4}, EndingCase{kGiveUp, 5}));

TEST_F(TurnManagerTest, ATrapToTheNextFloorEndsItBeforeTheOtherActorsArrive)
{
    Build(
        {
            "HHHHHHHH",
            "H@....eH",
            "HHHHHHHH",
        },
        {
            "        ",
            "  i  L  ",
            "        ",
        });
    CActor& leader = Actor('@');
    CActor& enemy = Actor('e');
    IGameObj* trap = floor.Object('i');
    auto* landform = static_cast<FakeFloorObject*>(floor.Object('L'));
    items.FloorCategories[trap] = kItemTrap;
    dungeon.onTrap = [&](IGameObj*, CActor&) { dungeon.flags |= kNextFloor; };
    Control(leader).input = [&](CActor& self) {
        Step(self, kEast);
        return true;
    };
    Control(enemy).move = [&](CActor& self) { Step(self, kWest); };
    ASSERT_TRUE(game.RunUntil([&] { return !endings.empty(); }));

    EXPECT_EQ(endings.front(), 2);
    ASSERT_EQ(dungeon.traps.size(), 1u);
    EXPECT_EQ(dungeon.traps[0].second, &leader);
    EXPECT_EQ(enemy.cell.x, 5);
    EXPECT_TRUE(landform->Entered.empty());
    EXPECT_EQ(Control(leader).actionsEnded, 1); // the acted phase ran before the trap
}

TEST_F(TurnManagerTest, TwoKillingHitsQueueOneDeathAndTheHpDropsAtOnce)
{
    Build({
        "HHHHHH",
        "H@.e.H",
        "HHHHHH",
    });
    CActor& leader = Actor('@');
    CActor& enemy = Actor('e');
    DeadInfo first;
    first.victim = &enemy;
    first.killer = &leader;
    first.time = 0.2f;
    DeadInfo second = first;
    second.time = 0.5f;
    second.causeKind = 9;
    turns.AddDeadInfo(first);
    EXPECT_EQ(enemy.status.hp, 0);
    turns.AddDeadInfo(second);
    ASSERT_EQ(turns.Resolver().Deaths().size(), 1u);
    EXPECT_FLOAT_EQ(turns.Resolver().Deaths()[0].time, 0.2f);
}

TEST_F(TurnManagerTest, ARevivalByConditionQueuesNoDemise)
{
    Build({
        "HHHHHH",
        "H@.e.H",
        "HHHHHH",
    });
    CActor& leader = Actor('@');
    CActor& enemy = Actor('e');
    enemy.AddCondition(Revival, -1);
    ASSERT_TRUE(enemy.conditions.IsActive(Revival));
    Control(leader).input = [&](CActor&) {
        if (turns.GetTurnNumber() > 0)
            return false;
        DeadInfo death;
        death.victim = &enemy;
        death.killer = &leader;
        death.visible = 1;
        turns.AddDeadInfo(death);
        return true;
    };
    ASSERT_TRUE(RunToTurn(1));
    EXPECT_FALSE(enemy.IsRetired());
    EXPECT_EQ(enemy.status.hp, enemy.status.GetMaxHp());
    EXPECT_TRUE(host.Retired.empty());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Impは、復活した。"}));
}

} // namespace
