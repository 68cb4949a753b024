/*
 * Plays a miasma burst from the actor at 'e' against the leader at '@' through the floor's action
 * queue, then checks the HP left and the deaths recorded.
 */
#include "dungeon/run/MiasmaBurst.h"

#include "support/TurnFloor.h"

#include "game/actions/ActAction.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class BurstAction : public ActAction {
public:
    explicit BurstAction(std::function<void(CCommandController&)> build) : build_(std::move(build)) {}
    bool Prepare() override
    {
        // Starts from an empty list, so preparing again does not add the burst a second time.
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
        // The queued lambda writes this local by reference, so the queue must be played before
        // returning; false stands if it never runs.
        bool survives = false;
        EXPECT_TRUE(actions.PushAction(new BurstAction([&](CCommandController& commands) {
            const float end = MiasmaBurst(commands, Actor('e'), 0.2f, 0);
            EXPECT_EQ(end, 0.2f) << "no presentation yet";
            survives = MiasmaBurstHit(commands, Actor('e'), Actor('@'), end, damage, false);
        })));
        EXPECT_GE(PlayQueue(), 0);
        return survives;
    }
};

TEST_F(MiasmaBurstTest, TheLeaderTakesTheDamageAndSurvivesOnlyBelowItsHp)
{
    Actor('@').SetHp(40);
    EXPECT_TRUE(Burst(20));
    EXPECT_EQ(Actor('@').status.hp, 20);
    EXPECT_TRUE(turns.Resolver().Deaths().empty());
    // The first burst took 40 to 20, so this one matches the HP left exactly.
    EXPECT_FALSE(Burst(20)) << "damage equal to the HP left is a death";
    EXPECT_FALSE(turns.Resolver().Deaths().empty());
}

} // namespace
