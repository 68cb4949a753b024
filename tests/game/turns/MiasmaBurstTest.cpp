/*
 * Builds the miasma burst and its hit as timed steps, plays them and checks the leader's HP, death
 * and message. The end time returned by the burst is handed to the hit, so the damage follows the
 * clouds and the curse. A separate test plays the voice reaction to three story events and reads
 * the playback rate it leaves on the leader.
 */
#include "game/turns/MiasmaBurst.h"

#include "support/TurnFloor.h"

#include "game/actions/ActAction.h"
#include "game/actors/DeadInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

class BurstAction : public ActAction {
public:
    explicit BurstAction(std::function<void(CCommandController&)> build) : build_(std::move(build)) {}
    bool Prepare() override
    {
        commands.Clear();
        build_(commands);
        return true;
    }

private:
    std::function<void(CCommandController&)> build_;
};

class MiasmaBurstTest : public TurnFloor {
protected:
    void SetUp() override
    {
        Build({
            "HHHHHH",
            "H@.e.H",
            "HHHHHH",
        });
        Actor('@').status.maxHpBase = 60;
    }
    bool Burst(std::int32_t damage)
    {
        // Filled through the reference capture when the push prepares the action, so the verdict
        // is known before the steps are played. The HP must therefore be up to date before each
        // burst.
        bool survives = false;
        EXPECT_TRUE(actions.PushAction(new BurstAction([&](CCommandController& commands) {
            const float end = MiasmaBurst(commands, Actor('e'), 0.2f, 0);
            // Released at 0.5 s, three clouds of 28 frames at 30 a second, then the curse's 1.22 s.
            EXPECT_NEAR(end, 0.2f + 4.52f, 1e-4f);
            survives = MiasmaBurstHit(commands, Actor('e'), Actor('@'), end, damage);
        })));
        EXPECT_GE(PlayQueue(), 0);
        return survives;
    }
};

TEST_F(MiasmaBurstTest, TheLeaderTakesTheDamageAsItIsAndSurvivesOnlyBelowItsHp)
{
    Actor('@').SetHp(40);
    EXPECT_TRUE(Burst(20));
    EXPECT_EQ(Actor('@').status.hp, 20) << "no defence or formula between";
    EXPECT_TRUE(turns.Resolver().Deaths().empty());
    // The first burst left 20 HP, and 20 - 20 leaves none, so the same damage that was survived
    // before now kills.
    EXPECT_FALSE(Burst(20)) << "damage equal to the HP left is a death";
    ASSERT_EQ(turns.Resolver().Deaths().size(), 1u);
    const DeadInfo& death = turns.Resolver().Deaths().front();
    EXPECT_EQ(death.killer, &Actor('e'));
    EXPECT_EQ(death.causeKind, 1);
    EXPECT_EQ(death.causeId, kMiasmaTypeId);
    EXPECT_EQ(death.certain, 1) << "no revival is tried";
    const std::vector<std::string> lines = Lines();
    // One line for each of the two bursts, the deadly one included.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "瘴気があふれ出る！"), 2);
}

TEST_F(MiasmaBurstTest, ASurvivedStoryEventSlowsThePlayerForGood)
{
    // Indexed by event number. Each rate replaces the one before: event 1 after event 0 gives
    // 0.25, not a quarter of a third.
    const float rates[] = {1.0f / 3, 0.25f, 0.2f};
    for (std::int32_t event = 0; event < 3; ++event) {
        Actor('@').SetHp(40);
        EXPECT_TRUE(actions.PushAction(new BurstAction([&](CCommandController& commands) {
            QueueVoiceReaction(commands, Actor('@'), 0, event, nullptr);
        })));
        EXPECT_GE(PlayQueue(), 0);
        // Read after the queue has ended, so the slowing must outlast the action that set it.
        EXPECT_FLOAT_EQ(Actor('@').playRate2, rates[event]) << "event " << event;
    }
}

} // namespace
