/*
 * Checks how experience and kills turn into level changes for the leader, partners and enemies.
 * Each test prepares abilities, conditions or deaths first, because the action works from the
 * actors' state, then pushes the action and plays the queue. The scripted controllers record the
 * gains and levels handed to each actor, and the tests read those records rather than the actors'
 * status.
 */
#include "support/TurnFloor.h"

#include "game/turns/CLevelUpAction.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kHumility = 119, kExpGainLow = 109;

class CLevelUpActionTest : public TurnFloor {
protected:
    void SetUp() override
    {
        Build({
            "HHHHHHH",
            "H@pp.eH",
            "HHHHHHH",
        });
    }
    // The map goes from ability id to its strength. A failed ASSERT in here leaves only this
    // helper, not the test that called it.
    void Wear(CActor& actor, std::map<std::int32_t, std::int32_t> abilities)
    {
        FakeActorItem amulet;
        amulet.category = kItemAmulet;
        amulet.holder = &actor;
        amulet.abilities = std::move(abilities);
        actor.EquipAmulet(items.Make(amulet));
        ASSERT_NE(actor.GetAmulet(), nullptr);
    }
    static DeadInfo Killed(CActor& victim, CActor& killer)
    {
        DeadInfo death;
        death.victim = &victim;
        death.killer = &killer;
        return death;
    }
};

TEST_F(CLevelUpActionTest, ExperienceGivenDirectlyReachesItsLevelByTheTable)
{
    struct Case {
        std::int32_t amount;
        std::int32_t level; // 0: unchanged
    };
    // Two million is the exact threshold of level 99, so one point less stays at 98. A negative
    // amount is still passed on as a gain but changes no level.
    for (const Case& c : {Case{2'000'000, 99}, Case{1'999'999, 98}, Case{-5, 0}}) {
        SCOPED_TRACE(c.amount);
        CActor& leader = Actor('@');
        // The same leader serves every case, so records from the case before must go first.
        Control(leader).gained.clear();
        Control(leader).levelsSet.clear();
        auto* levelUp = new CLevelUpAction(&leader, c.amount);
        actions.PushAction(levelUp);
        PlayQueue();
        EXPECT_EQ(Control(leader).gained, (std::vector<std::int32_t>{c.amount}));
        EXPECT_EQ(Control(leader).levelsSet,
                  c.level ? std::vector<std::int32_t>{c.level} : std::vector<std::int32_t>{});
    }
    // Given directly, not earned by a kill: no experience line, only the level changes.
    for (const std::string& line : Lines())
        EXPECT_EQ(line.find("経験値"), std::string::npos) << line;
}

TEST_F(CLevelUpActionTest, AHumblePartnersShareGoesUnmultipliedToTheLeader)
{
    CActor& leader = Actor('@');
    CActor& humble = Actor('p', 0);
    CActor& keen = Actor('p', 1);
    CActor& enemy = Actor('e');
    enemy.status.experience = 10;
    leader.AddCondition(Fortune, 10);
    ASSERT_TRUE(leader.conditions.IsActive(Fortune));
    // This partner also has an experience bonus, to show that it is not applied to the share it
    // gives away.
    Wear(humble, {{kHumility, 1}, {kExpGainLow, 3}});
    Wear(keen, {{kExpGainLow, 2}});
    auto* levelUp = new CLevelUpAction(&leader, std::vector<DeadInfo>{Killed(enemy, leader)});
    actions.PushAction(levelUp);
    PlayQueue();
    // Leader 10 x 2 (Fortune) + the humble partner's 10; the other partner 10 x 1.2.
    EXPECT_EQ(Control(leader).gained, (std::vector<std::int32_t>{30}));
    EXPECT_TRUE(Control(humble).gained.empty());
    EXPECT_EQ(Control(keen).gained, (std::vector<std::int32_t>{12}));
    EXPECT_EQ(Lines().front(), "30の経験値を、手にいれた。");
}

TEST_F(CLevelUpActionTest, AnEnemyThatKillsLevelsUpOncePerDeath)
{
    CActor& enemy = Actor('e');
    std::vector<DeadInfo> deaths{Killed(Actor('p', 0), enemy), Killed(Actor('p', 1), enemy)};
    auto* levelUp = new CLevelUpAction(&enemy, deaths);
    ASSERT_TRUE(actions.PushAction(levelUp)); // seen: effect 47, then the change
    ASSERT_GT(PlayQueue(), 0);
    // Two deaths are settled by a single change to level 3, not by one change for each death.
    EXPECT_EQ(Control(enemy).levelsSet, (std::vector<std::int32_t>{3}));
    EXPECT_TRUE(Control(enemy).gained.empty());
}

TEST_F(CLevelUpActionTest, AnExtraBossIsLeftAsItIsWhileTheChangeIsShown)
{
    CActor& boss = Actor('e');
    // The race constant is a bit position, not a mask, hence the shift.
    boss.status.raceBits |= 1u << kRaceExtraBoss;
    actions.PushAction(new CLevelUpAction(&boss, 3));
    PlayQueue();
    EXPECT_TRUE(Control(boss).levelsSet.empty());
    EXPECT_TRUE(Control(boss).ranksSet.empty());
}

} // namespace
