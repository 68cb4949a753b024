// What the timed commands write to their objects, frame by frame.

#include "CommandPump.h"

#include "engine/media/ScreenFade.h"
#include "engine/thread/Delegator.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdFade.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdParabolicMove.h"
#include "game/commands/CCmdPossessionMove.h"
#include "game/commands/CCmdRushMove.h"
#include "game/commands/CCmdSetAlpha.h"
#include "game/commands/CCmdSetColor.h"
#include "game/commands/CCmdShakeCamera.h"
#include "game/commands/CCmdWiggle.h"
#include "game/commands/RunnableObjectMethod.h"
#include "support/RecordingActor.h"
#include "support/RecordingCamera.h"
#include "support/RecordingMapHost.h"
#include "support/RecordingMessageWindow.h"

#include <gtest/gtest.h>

namespace {

// A power of two adds up without rounding error: 32 frames make exactly 0.5 s, so a window ends on
// a predictable update.
constexpr float kDt = CommandPump::kDt;

class Commands : public ::testing::Test {
protected:
    // Declared before the actor because members are built in this order and the actor's
    // constructor uses the counter.
    std::uint32_t ids = 0;
    RecordingActor actor{ids, 0, "leader"};
};

TEST_F(Commands, AlphaEasesOutWhenRisingAndInWhenFallingTruncated)
{
    const struct {
        std::uint8_t from, to, after8;
    } cases[] = {{0, 255, 111}, {255, 0, 239}};
    for (const auto& c : cases) {
        CCmdSetAlpha fade(&actor, c.from, c.to, 0.0f, 0.5f);
        for (int i = 0; i < 8; ++i)
            EXPECT_FALSE(fade.Update(kDt));
        EXPECT_EQ(actor.alpha, c.after8);
        for (int i = 0; i < 24; ++i)
            fade.Update(kDt);
        // This update lies past the window of 32 frames. The command keeps reporting its end and
        // the alpha stays on the target value without overshooting.
        EXPECT_TRUE(fade.Update(kDt));
        EXPECT_EQ(actor.alpha, c.to);
    }
}

TEST_F(Commands, TheLungeFollowsItsTableAndReturnsTheCameraToThePlayer)
{
    RecordingCamera camera;
    actor.SetPosition(250, 280);
    actor.Facing = 2; // east
    CCmdPossessionMove lunge(&actor, 0.0f, &camera);
    lunge.Start();
    // Start releases the camera so that it does not swing along with the lunge; Finish hands it
    // back to the player.
    EXPECT_EQ(camera.follow, 0);
    EXPECT_FALSE(lunge.Update(0.175f));
    EXPECT_NEAR(actor.position.x - 250, 35.5845f, 0.001f);
    EXPECT_FLOAT_EQ(actor.position.y, 280);
    // 0.175 + 0.325 reaches the full half second, where the table brings the actor back to exactly
    // where it started.
    EXPECT_TRUE(lunge.Update(0.325f));
    EXPECT_EQ(actor.position, (FloatPoint{250, 280}));
    lunge.Finish();
    EXPECT_EQ(camera.follow, 1);

    // A diagonal facing moves along both axes by the diagonal row.
    actor.Facing = 3;
    CCmdPossessionMove diagonal(&actor, 0.0f, &camera);
    diagonal.Start();
    diagonal.Update(0.1f);
    // The offset at 0.1 s is 33 on each axis, added to the starting point (250, 280). Facing 3 is
    // south-east, as y grows downwards.
    EXPECT_EQ(actor.position, (FloatPoint{283, 313}));
}

TEST_F(Commands, TheDashStopsFollowingUntilItEnds)
{
    RecordingCamera camera;
    actor.SetPosition(0, 0);
    actor.Facing = 0; // north
    CCmdRushMove dash(&actor, 0.0f, &camera);
    dash.Start();
    EXPECT_FALSE(dash.Update(0.25f)); // key 5
    EXPECT_EQ(camera.follow, 0);
    // Starting from the origin makes the position equal to the table's offset; north is negative
    // y.
    EXPECT_FLOAT_EQ(actor.position.y, -30.0f);
    EXPECT_TRUE(dash.Update(0.25f));
    EXPECT_EQ(actor.position, (FloatPoint{0, 0}));
    dash.Finish();
    EXPECT_EQ(camera.follow, 1);
}

TEST_F(Commands, AnOffsetTableShorterThanTheWindowStaysOnItsLastRow)
{
    const FloatPoint table[] = {{0, 0}, {10, 0}, {20, 0}};
    CCmdMoveLocation move(&actor, {100, 100}, {500, 100}, 0.0f, 1.0f, CCmdMoveLocation::Linear, table, 3);
    for (int i = 0; i < 32; ++i) // half a second: row 30 of a three-row table
        EXPECT_FALSE(move.Update(kDt));
    // The table is added to the start and replaces the straight path: 100 + 20 = 120, where the
    // linear curve would be at 300. Rows pass at 60 per second, so the index has to be held at the
    // last row to stay inside the array.
    EXPECT_FLOAT_EQ(actor.position.x, 120.0f);
    for (int i = 0; i < 31; ++i)
        move.Update(kDt);
    EXPECT_TRUE(move.Update(kDt));
    // The 64th update completes the second, and the end point wins over the table, whose last row
    // would leave the actor at 120.
    EXPECT_EQ(actor.position, (FloatPoint{500, 100}));
}

TEST_F(Commands, CurvesOfTheMoves)
{
    CCmdMoveLocation smooth(&actor, {0, 0}, {100, 0}, 0.0f, 0.5f, CCmdMoveLocation::Smooth);
    smooth.Update(0.25f);
    EXPECT_FLOAT_EQ(actor.position.x, 50.0f);
    CCmdParabolicMove arc(&actor, {0, 100}, {100, 100}, 40.0f, 0.0f, 0.5f);
    arc.Update(0.25f);
    // Halfway in time is the top of the arc: x is midway, and y is 100 - 40 = 60 because up is
    // negative.
    EXPECT_EQ(actor.position, (FloatPoint{50, 60}));
}

TEST_F(Commands, TheWiggleRoundsAndTheColourTruncates)
{
    // frequency 0.5 over a 1 s window: at t = 1/64 v = 0.5 + 0.5 (sin(pi/16) + sin(pi/64)).
    CCmdWiggle wiggle(&actor, 0.0f, 1.0f, 0.5f, 0.5f, 0.5f);
    wiggle.Update(kDt);
    EXPECT_EQ(actor.alpha, 159); // 158.63 rounded
    CCmdSetColor colour(&actor, {0, 0, 0, 1}, {1, 0.5f, 0.25f, 0}, 0.0f, 0.5f);
    colour.Update(0.25f);
    // The tint is stored as blue, green, red, so red sits at index 2. Each channel is cut and not
    // rounded, unlike the wiggle's alpha: 127.5 becomes 127.
    EXPECT_EQ(actor.tint[2], 127); // red 127.5
    EXPECT_EQ(actor.tint[1], 63);  // green 63.75
    EXPECT_EQ(actor.tint[0], 31);  // blue 31.875
}

TEST_F(Commands, HurtRowsAndMissingObjects)
{
    actor.Facing = 6;
    CCmdDamageAnim hurt(&actor, false, 0.0f);
    EXPECT_TRUE(hurt.Update(kDt));
    actor.Asleep = true;
    CCmdDamageAnim asleep(&actor, false, 0.0f);
    asleep.Update(kDt);
    // The same command picks animation 22 for an actor awake and 24 for one asleep.
    EXPECT_EQ(actor.Anims, (std::vector<std::int32_t>{22, 24}));
    // A missing object ends the command on its first update despite the delay of 5 s, so it cannot
    // hold up its group.
    EXPECT_TRUE(CCmdDamageAnim(nullptr, true, 5.0f).Update(kDt));
    EXPECT_TRUE(CCmdSetAlpha(nullptr, 0, 255, 1.0f, 2.0f).Update(kDt));
}

TEST(CommandsOnThePump, AFadeStartingDuringAnotherWaitsAndEndsUnfadedPastItsWindow)
{
    CommandPump pump;
    Kavra::ScreenFade& fade = pump.game.GetScreenFade();
    fade.FadeOut(0.25f, 0, 0, 0); // another fade, a quarter second
    pump.controller.AddCommand(new CCmdFade(fade, 0.0f, 0.125f, CCmdFade::FadeFrom, 0, false, 0xFF102030));
    // The other fade covers in the fade step of frame 17, after the part: the command sees
    // it on frame 18, past its window, and ends without a fade of its own.
    EXPECT_EQ(pump.Play(), 18);
    EXPECT_EQ(fade.state, Kavra::ScreenFade::Covered);

    // Within its window the command starts its own fade once the other has ended.
    CommandPump second;
    Kavra::ScreenFade& other = second.game.GetScreenFade();
    other.FadeOut(0.0625f, 0, 0, 0);
    second.controller.AddCommand(new CCmdFade(other, 0.0f, 0.5f, CCmdFade::FadeFrom, 1, false, 0xFF102030));
    // The earlier fade of 4 frames is covered in the fade step of frame 5, after the command's
    // turn, so the command sees it on frame 6. That is well within its window of 32 frames, and it
    // starts its own fade and ends.
    EXPECT_EQ(second.Play(), 6);
    EXPECT_EQ(other.state, Kavra::ScreenFade::FadingIn);
    EXPECT_EQ(other.curve, 1);
    // The colour is packed with alpha in the top byte, then red: 0x10 is 16, scaled to 16/255.
    EXPECT_FLOAT_EQ(other.color[0], 16.0f / 255.0f);
}

struct Counter {
    void Add(int n) { total += n; }
    int total = 0;
};

// A deferred call that counts its deletions.
class CountedCall : public Delegator {
public:
    // The counters belong to the test, so they can still be read after the call object has been
    // deleted.
    CountedCall(int& runs, int& deletions) : runs_(runs), deletions_(deletions) {}
    ~CountedCall() override { ++deletions_; }
    void Run() override { ++runs_; }

private:
    int& runs_;
    int& deletions_;
};

TEST(DeferredCalls, ACallRunsAtItsTimeOnceAndIsDeletedOnceRunOrNot)
{
    int runs = 0, deletions = 0;
    {
        CCmdCallFunction call(new CountedCall(runs, deletions), 0.5f);
        call.Update(kDt);
    }
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(deletions, 1);

    CommandPump pump;
    pump.controller.AddCommand(new CCmdCallFunction(new CountedCall(runs, deletions), 0.125f));
    // 0.125 s is 8 frames of 1/64 s.
    EXPECT_EQ(pump.Play(), 8);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(deletions, 2); // Finish deleted it; Clear deletes nothing more
    pump.controller.Clear();
    EXPECT_EQ(deletions, 2);

    Counter counter;
    std::unique_ptr<Delegator> bound(NewRunnableMethod(&counter, &Counter::Add, 3));
    bound->Run();
    EXPECT_EQ(counter.total, 3);
    // A null receiver still gives a usable object, but its Run must test the pointer before
    // calling through it.
    std::unique_ptr<Delegator> unbound(NewRunnableMethod(static_cast<Counter*>(nullptr), &Counter::Add, 3));
    unbound->Run(); // runs nothing
}

TEST(DeferredCalls, ACallBoundToAFloorObjectRunsNothingOnceTheObjectHasLeftTheFloor)
{
    RecordingMapHost host;
    auto& actor = static_cast<RecordingActor&>(host.Adopt(std::make_unique<RecordingActor>(host.IdCounter, 3)));
    std::unique_ptr<Delegator> face(NewRunnableObjectMethod(&host, &actor, &RecordingActor::SetFacing, 6));
    // Both calls are made while the actor is still on the floor, so the difference between them
    // can come only from a check made when Run is called.
    std::unique_ptr<Delegator> later(NewRunnableObjectMethod(&host, &actor, &RecordingActor::SetFacing, 2));
    face->Run();
    EXPECT_EQ(actor.Facing, 6);
    host.Retire(&actor);
    later->Run();
    // Reads the actor after Retire, so the host has to keep a retired object allocated at least
    // this long.
    EXPECT_EQ(actor.Facing, 6);
}

TEST(CommandsOnThePump, LogLinesAndShakesAtTheirTimes)
{
    CommandPump pump;
    RecordingMessageWindow window;
    RecordingCamera camera;
    pump.controller.AddCommand(new CCmdLogMessage(&window, "hit", 0.0625f, 1));
    pump.controller.AddCommand(new CCmdShakeCamera(&camera, 30.0f, 1.2f, 15, 0.125f));
    // The log line is due after 4 frames and the shake after 8, so the later one decides the
    // length.
    EXPECT_EQ(pump.Play(), 8);
    ASSERT_EQ(window.lines.size(), 1u);
    EXPECT_EQ(window.lines[0].style, 1);
    ASSERT_EQ(camera.shakes.size(), 1u);
    // The duration divided by the number of shakes: 1.2 / 15 = 0.08.
    EXPECT_FLOAT_EQ(camera.shakes[0].period, 0.08f);
}

} // namespace

#include "game/commands/CCmdPlayEffect.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"

namespace {

TEST(CommandsOnThePump, AnEndlessEffectPlaysUntilItsEndPinnedToItsFollowerAndIsRetired)
{
    std::uint32_t ids = 0;
    CGameObjManager manager(ids);
    CEffect* aura = manager.CreateEffect(283); // loops without end
    ASSERT_NE(aura, nullptr);
    RecordingActor follower(ids, 3);
    follower.SetPosition(320, 240);
    CommandPump pump;
    // Added after the pump's own part, so in each frame the command acts first and the effect is
    // updated afterwards.
    pump.game.Frame().AddPart("objects", [&](float dt) { manager.UpdateAll(dt); });
    pump.controller.AddCommand(new CCmdPlayEffect(&manager, aura, &follower, true, 0.0f, 0.25f));
    // The effect would never finish by itself. The command's end time stops it after 0.25 s, which
    // is 16 frames, and the command then has to retire it, as retireWhenDone stays off.
    EXPECT_EQ(pump.Play(), 16);
    EXPECT_FALSE(aura->retireWhenDone);
    EXPECT_EQ(aura->position, (FloatPoint{320, 240}));
    EXPECT_TRUE(aura->IsRetired());
}

} // namespace

#include "game/commands/CCmdAnim.h"
#include "game/commands/CCmdPlayCutIn.h"
#include "game/commands/CCmdSystemVoice.h"
#include "support/RecordingCutInPlayer.h"

namespace {

TEST_F(Commands, AnimationKeysAddTheirEasedAmountsAndAnEmptyWindowItsWholeAmount)
{
    const FloatPoint base{1000, 2000};
    CCmdAnim anim(&actor, 0.0f, &base);
    anim.AddKey({CCmdAnim::X, CCmdAnim::Linear, 64, 1, 0, 0.5f, 0});
    anim.AddKey({CCmdAnim::X, CCmdAnim::EaseIn, 64, 1, 0, 0.5f, 0});
    anim.AddKey({CCmdAnim::ScaleX, CCmdAnim::Step, 2, 1, 0.25f, 0.25f, 0});
    anim.AddKey({CCmdAnim::ScaleY, CCmdAnim::Linear, 1, 1, 0, 0, 0});
    anim.AddKey({CCmdAnim::Alpha, CCmdAnim::Linear, 1, 1, 0, 0, 0});
    EXPECT_FALSE(anim.Update(0.125f));
    // A quarter of the way through, the linear key gives 64 x 0.25 = 16 and the eased one 64 x
    // 0.25 x 0.25 = 4. Keys on the same property add up on top of the base.
    EXPECT_FLOAT_EQ(actor.position.x, 1000 + 16 + 4);
    EXPECT_FLOAT_EQ(actor.position.y, 2000);
    // A property that has keys is built from their sum alone. ScaleX is therefore 0 until its step
    // begins, and ScaleY is 1 because a key with an empty window counts in full at once.
    EXPECT_EQ(actor.scale, (FloatPoint{0, 1}));
    EXPECT_EQ(actor.alpha, 255);
    EXPECT_FALSE(anim.Update(0.125f));
    EXPECT_FLOAT_EQ(actor.scale.x, 2); // from its start time on
    EXPECT_TRUE(anim.Update(0.25f));
    // Both keys have reached their full 64.
    EXPECT_FLOAT_EQ(actor.position.x, 1000 + 128);
}

TEST_F(Commands, CutInsAndVoicesWaitOnlyWhenAsked)
{
    RecordingCutInPlayer cutIns;
    CCmdPlayCutIn waiting(&cutIns, 12, true);
    waiting.Start();
    EXPECT_TRUE(waiting.IsBlocking());
    // The wait depends on the player's finished flag and not on a duration, so the command would
    // run on for as long as the flag stays false.
    EXPECT_FALSE(waiting.Update(kDt));
    cutIns.finished = true;
    EXPECT_TRUE(waiting.Update(kDt));
    EXPECT_EQ(cutIns.played, std::vector<std::int32_t>{12});

    CCmdSystemVoice voice(&actor, 1, 0.03f);
    // One frame is 0.0156 s, short of the 0.03 s delay, and two make 0.03125 s. The command ends
    // on the update that plays the voice and does not wait for the sound.
    EXPECT_FALSE(voice.Update(kDt));
    EXPECT_TRUE(voice.Update(kDt));
    EXPECT_EQ(actor.Voices, std::vector<std::int32_t>{1});
}

} // namespace
