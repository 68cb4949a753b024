/*
 * Drives the dungeon message window in fixed quarter-second updates and checks how it reveals,
 * holds, fades and draws its entries. The cursor counts entries back from the newest: 0 is the
 * newest and -1 a hidden window, so a new message pushes it up and the reveal brings it down. Time
 * passes through Update alone, and the drawing checks read the records kept by the rig's drawer.
 */
#include "support/UiRig.h"
#include "support/InterfaceTextureFixture.h"

#include "app/RichTextBuffer.h"
#include "ui/DungeonMessageWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Quarter seconds add up exactly, so the reveal, hold and fade fall on known steps.
constexpr float kStep = 0.25f;

class MessageWindow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.Init()); }
    void Run(float seconds)
    {
        // One update per quarter second: Run(0.5f) makes two, Run(3.0f) twelve.
        for (float t = 0; t < seconds; t += kStep)
            window.Update(kStep);
    }

    // Declared before the window, whose initialiser takes rig.ui and so needs the rig built first.
    UiRig rig;
    DungeonMessageWindow window{rig.ui};
};

TEST_F(MessageWindow, RevealsHoldsAndFades)
{
    window.AddMessage("one", false);
    window.AddMessage("two", false);
    window.AddMessage("three", false);
    // "one" has two newer entries above it, hence index 2. Half a second per entry takes the
    // cursor to 1 and then 0, and "three" needs its own half second before nothing is pending.
    EXPECT_EQ(window.GetCursor(), 2) << "the oldest new entry shows at once";
    Run(0.5f);
    EXPECT_EQ(window.GetCursor(), 1);
    Run(0.5f);
    EXPECT_EQ(window.GetCursor(), 0);
    Run(0.5f);
    EXPECT_EQ(window.GetPending(), 0);
    EXPECT_FLOAT_EQ(window.Alpha(), 1);
    Run(2.0f);
    EXPECT_FLOAT_EQ(window.GetTimer(), 2);
    EXPECT_EQ(window.GetCursor(), 0) << "held for 2 s";
    Run(0.5f);
    // The hold ended with the last step above, so 0.5 s of the 0.8 s fade has passed: 0.5 / 0.8 =
    // 0.625.
    EXPECT_NEAR(window.Alpha(), 1 - 0.625f * 0.625f, 1e-6);
    Run(0.25f);
    EXPECT_EQ(window.GetCursor(), 0);
    // The fade stands at 0.75 s here. Another 0.25 s would make 1.0 s, but the timer stops at 0.8.
    Run(0.25f);
    EXPECT_EQ(window.GetCursor(), -1) << "faded out after 0.8 s";
    EXPECT_FLOAT_EQ(window.GetFadeTimer(), 0.8f);
}

TEST_F(MessageWindow, QuietMessagesNeverPopTheWindowUp)
{
    EXPECT_EQ(window.AddMessage("hush", true), 1);
    EXPECT_EQ(window.GetCursor(), -1);
    Run(1);
    EXPECT_EQ(window.GetCursor(), -1);
    EXPECT_EQ(window.Buffer()->GetCount(), 1) << "kept for the backlog";
}

TEST_F(MessageWindow, QuietMessagesDuringTheHoldKeepTheShownEntryInsideTheRing)
{
    window.AddMessage("shown", false);
    Run(1);
    ASSERT_EQ(window.GetPending(), 0);
    window.AddMessage("hush", true);
    EXPECT_EQ(window.GetCursor(), 1) << "the same entry stays on screen";
    // With 71 quiet entries in front of it the cursor is held at the ring's last index, where Draw
    // must still find something to show.
    for (int i = 0; i < 70; ++i)
        window.AddMessage("hush", true);
    EXPECT_EQ(window.GetCursor(), RichTextBuffer::kLineCount - 1);
    rig.drawer.ClearRecords();
    window.Draw();
    EXPECT_FALSE(rig.drawer.draws.empty());
}

TEST_F(MessageWindow, RevealSkipsQuietEntries)
{
    window.AddMessage("first", false);
    window.AddMessage("hush", true);
    window.AddMessage("last", false);
    EXPECT_EQ(window.GetCursor(), 2);
    Run(0.5f);
    EXPECT_EQ(window.GetCursor(), 0) << "the quiet entry between is passed";
}

TEST_F(MessageWindow, DrawsTheWindowWithItsAlpha)
{
    window.Draw();
    EXPECT_TRUE(rig.drawer.draws.empty()) << "hidden";
    window.AddMessage("hello", false);
    // Half a second of reveal, 2 s of hold and 0.5 s of fade leave the alpha near 0.61, so the
    // window is see-through but still drawn.
    Run(3.0f);
    rig.drawer.ClearRecords();
    window.Draw();
    const auto sheet = rig.SheetDraws();
    ASSERT_EQ(sheet.size(), 18u);
    EXPECT_FLOAT_EQ(sheet[0].destination.left, 46);
    EXPECT_FLOAT_EQ(sheet[0].destination.top, 552);
    EXPECT_FLOAT_EQ(sheet[17].destination.right, 46 + 1187);
    EXPECT_FLOAT_EQ(sheet[17].destination.bottom, 552 + 124);
    EXPECT_NEAR(sheet[0].color[3], window.Alpha(), 1e-6);
    EXPECT_LT(window.Alpha(), 1);
    const auto texts = rig.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts[0].text.find("hello"), std::string::npos);
}

TEST(MessageWindowSpacing, TheLetterSpacingWidensEveryStepBetweenTheLogsLetters)
{
    for (const std::int16_t spacing : {0, 3}) {
        SCOPED_TRACE(spacing);
        UiRig rig;
        DungeonMessageWindow window{rig.ui};
        ASSERT_TRUE(window.Init());
        window.SetLetterSpacing(spacing);
        window.AddMessage("abcd", false);
        for (int step = 0; step < 12; ++step)
            window.Update(kStep);
        rig.drawer.ClearRecords();
        window.Draw();
        const auto texts = rig.Texts();
        ASSERT_FALSE(texts.empty());
        std::vector<float> lefts;
        // Keeps the glyphs on the first text's line, so the gaps below are steps between
        // neighbouring letters.
        for (const auto& draw : rig.drawer.draws)
            if (InterfaceTextureFixture::NameOf(draw.texture) == "pg" && draw.destination.top == texts[0].y)
                lefts.push_back(draw.destination.left);
        ASSERT_GE(lefts.size(), 4u);
        for (std::size_t i = 1; i < lefts.size(); ++i)
            EXPECT_FLOAT_EQ(lefts[i] - lefts[i - 1], static_cast<float>(UiRig::kAdvance + spacing)) << "letter " << i;
    }
}

TEST_F(MessageWindow, CommandsReachItThroughTheMessageInterface)
{
    IMessageWindow& log = window;
    // Through the interface the second argument is a number: 0x80 makes the message quiet, 0 shows
    // it.
    log.AddMessage("from a command", 0x80);
    EXPECT_EQ(window.GetCursor(), -1);
    log.AddMessage("from a command", 0);
    EXPECT_EQ(window.GetCursor(), 0);
}

} // namespace
