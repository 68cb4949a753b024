/*
 * Exercises the builders that append hit, condition, stat and effect steps to a command list. Most
 * tests wrap a builder call in a small action, so the list is filled at the push and takes effect
 * when the queue plays; they then read the actor, the deaths and the log. The visibility test only
 * counts the commands in a bare list, and the item test checks computed results without applying
 * them.
 */
#include "support/TurnFloor.h"

#include "game/actions/ActAction.h"
#include "game/turns/HitSteps.h"
#include "game/actors/DamageResult.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// An action whose list one builder call fills.
class StepsAction : public ActAction {
public:
    explicit StepsAction(std::function<void(CCommandController&)> build) : build_(std::move(build)) {}
    bool Prepare() override
    {
        // Emptied first, so that preparing the action again would not append the same steps twice.
        commands.Clear();
        build_(commands);
        return true;
    }

private:
    std::function<void(CCommandController&)> build_;
};

class HitStepsTest : public TurnFloor {
protected:
    void SetUp() override
    {
        Build({
            "HHHHHHHHHH",
            "H@.e.H...H",
            "H....H..eH",
            "HHHHHHHHHH",
        });
        Actor('e').status.maxHpBase = 30;
        Actor('e').SetHp(10);
    }
    void Play(std::function<void(CCommandController&)> build)
    {
        ASSERT_TRUE(actions.PushAction(new StepsAction(std::move(build))));
        ASSERT_GE(PlayQueue(), 0);
    }
};

TEST_F(HitStepsTest, DamageWithoutAnAttackerTellsItAndQueuesADeathAtZero)
{
    CActor& enemy = Actor('e');
    Play([&](CCommandController& commands) { EXPECT_TRUE(HitSteps::AddDamageTakenSteps(commands, enemy, 300, 4, 0)); });
    EXPECT_EQ(enemy.status.hp, 6);
    EXPECT_TRUE(turns.Resolver().Deaths().empty());
    // The enemy has 6 HP left, so a hit of 9 stops at 0 rather than -3, while the message still
    // tells the full 9.
    Play([&](CCommandController& commands) { HitSteps::AddDamageTakenSteps(commands, enemy, 300, 9, 0.1f); });
    EXPECT_EQ(enemy.status.hp, 0);
    ASSERT_EQ(turns.Resolver().Deaths().size(), 1u);
    const DeadInfo& death = turns.Resolver().Deaths()[0];
    EXPECT_EQ(death.causeKind, 9);
    // The id passed to the builder comes back as the id of the death's cause.
    EXPECT_EQ(death.causeId, 300);
    EXPECT_EQ(death.killer, nullptr);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Impは4のダメージをうけた", "Impは9のダメージをうけた"}));
}

TEST_F(HitStepsTest, AnInflictedSlowStartsFromItsOwnSpeed)
{
    CActor& leader = Actor('@');
    CActor& enemy = Actor('e');
    // A gauge filled beforehand shows that the inflicted slow sets it to 50 and does not leave the
    // old value standing.
    enemy.gauge = 200;
    Play([&](CCommandController& commands) {
        EXPECT_TRUE(HitSteps::AddConditionSteps(commands, &leader, enemy, 6, 209, Slow, -1, 0, false));
    });
    EXPECT_TRUE(enemy.conditions.IsActive(Slow));
    EXPECT_EQ(enemy.gauge, 50);
    ASSERT_EQ(log.lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this means the line
    // begins with the name.
    EXPECT_EQ(log.lines[0].text.rfind("Imp", 0), 0u); // the kind's inflict message, with the name
}

TEST_F(HitStepsTest, AnHpGainIsAppliedAndTold)
{
    CActor& enemy = Actor('e');
    Play([&](CCommandController& commands) {
        // A change of zero must add no line, which is why a single message is expected below.
        HitSteps::AddStatChangeSteps(0, commands, enemy, 0);
        HitSteps::AddStatChangeSteps(5, commands, enemy, 0);
    });
    EXPECT_EQ(enemy.status.hp, 15);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Impは、ＨＰが5回復した！"}));
}

TEST_F(HitStepsTest, AnItemsEffectShowsOnlyWhereTheLeaderSeesUnlessForced)
{
    map.SetDark(true);
    // The second enemy stands in the right-hand room, walled off from the leader, and the floor is
    // dark, so it is out of sight.
    CActor& far = Actor('e', 1);
    CCommandController commands;
    HitSteps::AddItemEffectSteps(commands, far, 0, false);
    EXPECT_EQ(commands.GetCount(), 0u);
    HitSteps::AddItemEffectSteps(commands, far, 0, true);
    EXPECT_EQ(commands.GetCount(), 2u);
    // Takes no force flag and adds its two commands even for the unseen enemy.
    HitSteps::AddDamageReactionSteps(commands, far, 0);
    EXPECT_EQ(commands.GetCount(), 4u);
}

TEST_F(HitStepsTest, AnItemsStatChangesStayWithinTheirLimits)
{
    CActor& enemy = Actor('e');
    enemy.status.maxHpBase = 990;
    enemy.SetHp(980);
    enemy.status.maxStrength = 14;
    FakeActorItem food;
    food.category = 3;
    food.kind = 2;
    IItemImpl* item = items.Make(food);
    ItemEffectParams changes;
    changes.maxHp = 20;       // 990 -> 999
    changes.hp = 100;         // 980 -> 999, the maximum after the use
    changes.maxStrength = 5;  // 14 -> 15
    changes.satiety = 0;      // no record
    std::vector<DamageResult> results;
    // The HP limit follows the maximum after the change: 980 + 100 is cut to 999, a gain of 19,
    // where the old maximum of 990 would allow only 10.
    HitSteps::BuildItemStatResults(item, &Actor('@'), enemy, changes, results);
    ASSERT_EQ(results.size(), 3u);
    // Pairs of stat number and amount gained, in the order the results are listed: maximum HP, HP,
    // maximum strength. Maximum HP comes before HP because it sets the limit for it.
    const std::int32_t expected[][2] = {{2, 9}, {1, 19}, {8, 1}};
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].request.stat, expected[i][0]);
        EXPECT_EQ(results[i].gained, expected[i][1]);
        EXPECT_EQ(results[i].attackTypeId, 172 + 2); // the food kinds' names
        EXPECT_EQ(results[i].request.hitKind, 4);
    }
    // The parameter struct is both input and output, so after the call it holds 9, 19 and 1
    // instead of the 20, 100 and 5 asked for.
    EXPECT_EQ(changes.maxHp, 9) << "the amounts that take effect are written back";
    EXPECT_EQ(changes.hp, 19);
    EXPECT_EQ(changes.maxStrength, 1);
}

} // namespace
