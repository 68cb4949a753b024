/*
 * Burns an enemy with the burnout action and checks the HP lost, and the death that follows when
 * none is left. The HP changes while the queue plays, not at the push, so values are read on both
 * sides of PlayQueue. Deaths are read from the turn resolver's list.
 */
#include "support/TurnFloor.h"

#include "game/turns/CBurnoutAction.h"

#include <gtest/gtest.h>

namespace {

class CBurnoutActionTest : public TurnFloor {
protected:
    void SetUp() override
    {
        Build({
            "HHHHH",
            "H@.eH",
            "HHHHH",
        });
        Actor('e').status.maxHpBase = 60;
    }
};

TEST_F(CBurnoutActionTest, ATenthOfTheHpBurnsAwayAtLeastOne)
{
    struct Case {
        std::int32_t hp;
        std::int32_t left;
    };
    CActor& enemy = Actor('e');
    // The tenth is rounded down but is at least 1: 5 / 10 gives 0, raised to 1; 40 loses 4; 19 /
    // 10 gives 1, leaving 18.
    for (const Case& c : {Case{5, 4}, Case{40, 36}, Case{19, 18}}) {
        enemy.SetHp(c.hp);
        ASSERT_TRUE(actions.PushAction(new CBurnoutAction(&enemy)));
        EXPECT_EQ(enemy.status.hp, c.hp) << "applied only when the flare is shown";
        ASSERT_GT(PlayQueue(), 0);
        EXPECT_EQ(enemy.status.hp, c.left) << c.hp;
    }
    EXPECT_TRUE(turns.Resolver().Deaths().empty());
    EXPECT_EQ(items.Thawed.size(), 0u);
}

TEST_F(CBurnoutActionTest, ABurnoutThatKillsQueuesOneDeathOfTheAbility)
{
    CActor& enemy = Actor('e');
    FakeActorItem frozen;
    frozen.holder = &enemy;
    frozen.frozen = true;
    IItemImpl* carried = items.Make(frozen);
    enemy.SetHp(1);
    ASSERT_TRUE(actions.PushAction(new CBurnoutAction(&enemy)));
    ASSERT_GT(PlayQueue(), 0);
    EXPECT_EQ(enemy.status.hp, 0);
    ASSERT_EQ(turns.Resolver().Deaths().size(), 1u);
    const DeadInfo& death = turns.Resolver().Deaths()[0];
    EXPECT_EQ(death.victim, &enemy);
    // A burnout has no killer to credit, so the death is told by its cause alone.
    EXPECT_EQ(death.killer, nullptr);
    EXPECT_EQ(death.causeKind, 15);
    EXPECT_EQ(death.causeId, 47);
    EXPECT_FALSE(FakeActorItemHost::Of(carried).frozen);
    // A second killing hit of the same action changes nothing.
    DeadInfo again = death;
    // The victim stays the same and only the cause kind differs, yet no second entry is added.
    again.causeKind = 0;
    turns.AddDeadInfo(again);
    EXPECT_EQ(turns.Resolver().Deaths().size(), 1u);
}

} // namespace
