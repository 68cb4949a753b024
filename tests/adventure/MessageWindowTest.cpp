// The message window on its own: reveal speeds, the speed panel, and its open and close
// animations, on the player's log with the test fonts.

#include "AdventurePlayerFixture.h"

#include "engine/input_system/KaVirtualKey.h"

namespace {

using namespace AdventureTesting;

// Lets the tests set the window's public fields directly and pass it time by hand.
class MessageWindowTest : public AdventurePlayerFixture {
protected:
    MessageWindow& Window() { return player.Window(); }
    /// A line of `bytes` letters on the window, fully open.
    void ShowLine(int bytes)
    {
        player.Log().AddSpeakerMessage(std::string(std::size_t(bytes), 'a').c_str(), nullptr, -1);
        Window().lineOffset = 0;
        Window().revealCount = 0;
        // Assigning the flags as a whole also ends any opening or closing still in progress.
        Window().flags = MessageWindow::NameHidden | MessageWindow::SpeedHidden;
    }
};

TEST_F(MessageWindowTest, RevealSpeedsStepTwoBytesAtATimeAndSpeedFourShowsTheLineWhole)
{
    ShowLine(20);
    const std::uint16_t length = Window().LineLength();
    ASSERT_GT(length, 10);
    Window().textSpeed = 0;
    Window().Update(0.19f, nullptr);
    EXPECT_EQ(Window().revealCount, 0u);
    // 0.19 + 0.02 = 0.21 s passes the first 0.2 s step, so time adds up across updates.
    Window().Update(0.02f, nullptr);
    EXPECT_EQ(Window().revealCount, 2u) << "two bytes every 0.2 s";
    Window().Update(0.2f, nullptr);
    EXPECT_EQ(Window().revealCount, 4u);
    Window().textSpeed = MessageWindow::kInstantSpeed;
    // No time passes here: the instant speed reveals the rest of the line in the update itself.
    Window().Update(0.0f, nullptr);
    EXPECT_EQ(Window().revealCount, length);
    EXPECT_FALSE(Window().IsRevealing());
}

TEST_F(MessageWindowTest, LeftAndRightChangeTheSpeedAndShowThePanelForThreeSeconds)
{
    ShowLine(4);
    // The window reads the keys once a frame but is given no time, so the panel's timers move only
    // through the direct calls below.
    pump.Frame().AddPart("window", [this](float) { Window().Update(0.0f, pump.GetVirtualKey()); });
    pump.Keys().Hold(kKeyRight);
    pump.Run(2);
    pump.Keys().Let(kKeyRight);
    pump.Run(1);
    EXPECT_EQ(Window().textSpeed, 3);
    EXPECT_TRUE(Window().flags & MessageWindow::SpeedAppearing);
    Window().Update(0.2f, pump.GetVirtualKey());
    EXPECT_FALSE(Window().flags & (MessageWindow::SpeedAppearing | MessageWindow::SpeedHidden)) << "shown";
    // The three seconds count from when the panel is fully shown: 2.9 s is too short, and 0.2 s
    // more passes the limit.
    Window().Update(2.9f, pump.GetVirtualKey());
    EXPECT_FALSE(Window().flags & MessageWindow::SpeedLeaving);
    Window().Update(0.2f, pump.GetVirtualKey());
    EXPECT_TRUE(Window().flags & MessageWindow::SpeedLeaving) << "it leaves after 3 s";
    Window().Update(0.2f, pump.GetVirtualKey());
    EXPECT_TRUE(Window().flags & MessageWindow::SpeedHidden);
}

TEST_F(MessageWindowTest, ClosingWhileOpeningReversesTheAnimationFromWhereItWas)
{
    ShowLine(4);
    Window().Close(false);
    EXPECT_TRUE(Window().IsClosed());
    Window().Open();
    Window().Update(0.05f, nullptr);
    // The animation takes 0.2 s. Opened for 0.05 s, the window has its timer set to 0.2 - 0.05 =
    // 0.15, as if it had been closing that long, so another 0.05 s is enough.
    Window().Close(true);
    EXPECT_TRUE(Window().flags & MessageWindow::Closing);
    EXPECT_FLOAT_EQ(Window().windowTimer, 0.15f);
    Window().Update(0.05f, nullptr);
    EXPECT_TRUE(Window().IsClosed()) << "it closes as far as it had opened";
}

TEST_F(AdventurePlayerFixture, FinishKeepsThePicturesFromBeforeTheSceneAndDestroysItsOwn)
{
    // Added before the scene starts, so it belongs to the caller. The image the scene registers is
    // the second in the pool and goes when the scene ends.
    const std::int32_t kept = player.AddImage(0, {0, 0, 8, 8}, false);
    ASSERT_EQ(kept, 0);
    // Moved away from 0, so that the reset at the end can be seen.
    player.Image(0)->x = 50;
    ASSERT_TRUE(Load("function scene() AdvSys.regist_image(1, 0, 0, 8, 8, true); "
                     "AdvSys.wait(0.5, true); coroutine.yield() end"));
    ASSERT_TRUE(Start("scene"));
    EXPECT_EQ(player.Images().Count(), 2u);
    ASSERT_TRUE(RunToState(AdvState::Wait));
    // Decide is held over several frames, and the wait must still be running after them.
    pump.Keys().Hold(kKeyDecide);
    pump.Run(10);
    EXPECT_EQ(player.GetState(), AdvState::Wait) << "an unskippable wait ignores decide";
    pump.Keys().Let(kKeyDecide);
    ASSERT_TRUE(RunToState(AdvState::Open));
    EXPECT_EQ(player.Images().Count(), 1u);
    EXPECT_FLOAT_EQ(player.Image(0)->x, 0.0f) << "the kept image is reset";
    EXPECT_EQ(player.ImageOrder().size(), 1u);
}

} // namespace
