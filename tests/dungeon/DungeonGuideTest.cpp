/*
 * Drives a DungeonGuide frame by frame with a small built font and a drawer that records its
 * draws. Select only files a request; Update carries it out, moving the guide from hidden through
 * sliding in to shown, and through sliding out before another line may appear. The tests read that
 * state, the width of a line and the recorded rectangles, which are laid out leftwards from the
 * right edge of a 1280 wide screen. Help must be switched on in the shared setting for a request
 * to count.
 */
#include "support/InterfaceTextureFixture.h"

#include "app/GameSetting.h"
#include "bmfont/BmFontBuilder.h"
#include "bmfont/BmFontFile.h"
#include "dungeon/DrawIconTextLine.h"
#include "dungeon/DungeonGuide.h"
#include "dungeon/DungeonGuideTable.h"
#include "engine/media/CBmpFont.h"

#include <gtest/gtest.h>

namespace {

constexpr float kDungeonGuideTestFrame = 1.0f / 60;

// A font whose ASCII letters advance 10 and the two kana of line 9's text advance 20 and 30;
// with a kana advance, every other kana advances that far.
std::vector<std::uint8_t> GuideFontBytes(std::int16_t kanaAdvance = 0)
{
    bmfont::BmFontDescription d;
    d.fontSize = 24;
    d.lineHeight = 28;
    d.base = 24;
    d.pageWidth = d.pageHeight = 64;
    d.pageNames = {"page0.png"};
    // All glyphs get the same 8 by 8 box; they differ in id and advance, and the advance is what
    // the expected widths are made of.
    const auto add = [&d](std::uint32_t id, std::int16_t advance) {
        bmfont::BmFontChar c;
        c.id = id;
        c.width = 8;
        c.height = 8;
        c.xadvance = advance;
        d.chars.push_back(c);
    };
    for (std::uint32_t c = 'a'; c <= 'z'; ++c)
        add(c, 10);
    add(u'ス', 20);
    add(u'ク', 30);
    // Leaves out the two kana added above, so that no id is listed twice. With an advance of 0 the
    // loop does not run and other kana have no glyph. The long vowel mark lies beyond the end of
    // the range and has no glyph in either case.
    for (std::uint32_t c = u'ぁ'; c <= u'ヶ' && kanaAdvance > 0; ++c)
        if (c != u'ス' && c != u'ク')
            add(c, kanaAdvance);
    return bmfont::PackFontArchive(bmfont::WriteBmFontBinary(d), {{'p', 'g'}});
}

// The guide keeps working on this fixture's font and setting, so a test may change either in
// mid-run. The font and its bytes are declared before the guide and are therefore destroyed after
// it.
class Guide : public ::testing::Test {
protected:
    void SetUp() override
    {
        bytes = GuideFontBytes();
        font.SetRenderer(set.renderer);
        ASSERT_TRUE(font.Load(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
        guide.SetTextures(set.textures);
    }
    void TearDown() override { font.Unload(); }

    void Run(float seconds)
    {
        // The small margin absorbs rounding in the summed time, so that 0.2 seconds is 12 frames
        // and not sometimes 13.
        for (float t = 0; t < seconds - 1e-4f; t += kDungeonGuideTestFrame)
            guide.Update(kDungeonGuideTestFrame);
    }

    InterfaceTextureFixture set;
    std::vector<std::uint8_t> bytes;
    Kavra::FontLib::CBmpFont font;
    GameSetting setting{"unused.ini"};
    DungeonGuide guide{set.drawer, &font, setting};
};

// With help off, Select does not even store the request: the requested line stays at -1. A guide
// already on screen is not hidden by the switch, it merely takes no new line.
TEST_F(Guide, SelectWithHelpOffChangesNothing)
{
    setting.HelpShowing = false;
    guide.Select(3);
    guide.Update(kDungeonGuideTestFrame);
    EXPECT_EQ(guide.GetState(), DungeonGuide::Hidden);
    EXPECT_EQ(guide.RequestedLine(), -1);

    setting.HelpShowing = true;
    guide.Select(3);
    Run(0.5f);
    ASSERT_EQ(guide.GetState(), DungeonGuide::Shown);
    setting.HelpShowing = false;
    guide.Select(5);
    Run(0.5f);
    EXPECT_EQ(guide.CurrentLine(), 3); // a shown guide keeps its line
}

TEST_F(Guide, ANewLineSlidesTheOldOutThenIn)
{
    guide.Select(2);
    guide.Update(kDungeonGuideTestFrame); // hidden -> sliding in
    EXPECT_EQ(guide.GetState(), DungeonGuide::SlidingIn);
    // The first Update only changed the state, so these 12 frames bring the slide to its full 0.2
    // seconds. The state itself changes on the frame after them.
    Run(0.2f);
    EXPECT_EQ(guide.GetState(), DungeonGuide::SlidingIn); // tests before it adds the time
    guide.Update(kDungeonGuideTestFrame);
    EXPECT_EQ(guide.GetState(), DungeonGuide::Shown);

    guide.Select(10);
    guide.Update(kDungeonGuideTestFrame);
    EXPECT_EQ(guide.GetState(), DungeonGuide::SlidingOut);
    EXPECT_EQ(guide.CurrentLine(), 2);
    Run(0.2f + kDungeonGuideTestFrame);
    EXPECT_EQ(guide.GetState(), DungeonGuide::Hidden);
    guide.Update(kDungeonGuideTestFrame);
    EXPECT_EQ(guide.GetState(), DungeonGuide::SlidingIn);
    EXPECT_EQ(guide.CurrentLine(), 10);
}

TEST_F(Guide, HideOnlyActsWhenShownOrSliding)
{
    guide.Hide();
    EXPECT_EQ(guide.GetState(), DungeonGuide::Hidden);
    guide.Select(2);
    guide.Update(kDungeonGuideTestFrame);
    Run(0.1f);
    guide.Hide(); // halfway in: out from the fully shown place
    EXPECT_EQ(guide.GetState(), DungeonGuide::SlidingOut);
    set.drawer.ClearRecords();
    guide.Draw();
    ASSERT_FALSE(set.drawer.draws.empty());
    // The first draw is the cap, whose right edge lies 1 past the line's left edge. Full opacity
    // shows that the slide out does not start from the halfway position.
    EXPECT_FLOAT_EQ(set.drawer.draws[0].destination.right, 1280 - guide.LineWidth(2) + 1);
    EXPECT_FLOAT_EQ(set.drawer.draws[0].color[3], 1);
}

// A line wider than the screen is drawn smaller, cap and all within the screen.
TEST_F(Guide, ALineWiderThanTheScreenIsDrawnSmallerToFit)
{
    font.Unload();
    bytes = GuideFontBytes(80);
    ASSERT_TRUE(font.Load(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    ASSERT_GT(guide.LineWidth(0), 1280);
    guide.Select(0);
    Run(0.5f);
    set.drawer.ClearRecords();
    guide.Draw();
    ASSERT_FALSE(set.drawer.draws.empty());
    for (const auto& draw : set.drawer.draws) {
        EXPECT_GE(draw.destination.left, 0);
        // One more than the screen width, because the body of the strip ends 1 past the edge.
        EXPECT_LE(draw.destination.right, 1281);
    }
}

TEST_F(Guide, LineWidthAddsIconsGapsAndAdvancesPlusSpacing)
{
    // Per item 16 + icon + 4 + (advance + 2) per character; characters without a glyph advance 0.
    // Line 16: icons 9 and 10 with "そうび" and "さくせん", no glyphs.
    EXPECT_FLOAT_EQ(guide.LineWidth(16), (16 + 32 + 4 + 3 * 2) + (16 + 32 + 4 + 4 * 2));
    // Line 0: "スクロール" (ス 20, ク 30), "ページおくり", "表示ログきりかえ", "キャンセル".
    EXPECT_FLOAT_EQ(guide.LineWidth(0), (16 + 32 + 4 + 20 + 30 + 5 * 2) + (16 + 32 + 4 + 6 * 2) +
                                            (16 + 32 + 4 + 8 * 2) + (16 + 32 + 4 + 5 * 2));
    // Line 12 differs from line 11 by "iダッシュ" (i advances 10) for "ななめ", on a 60-wide icon.
    EXPECT_FLOAT_EQ(guide.LineWidth(12) - guide.LineWidth(11), (10 + 5 * 2) - 3 * 2);
    // A text-only line.
    EXPECT_FLOAT_EQ(guide.LineWidth(15), 16 + 4 + 13 * 2);
    // The last line is 21, so 22 is the first index past the table and has to count as empty.
    EXPECT_FLOAT_EQ(guide.LineWidth(22), 0);
}

TEST_F(Guide, ShownStripDrawsCapBodyAndIconsFromTheRightEdge)
{
    guide.Select(16); // icons 9 and 10
    Run(0.5f);
    set.drawer.ClearRecords();
    guide.Draw();
    const float w = guide.LineWidth(16), x = 1280 - w;
    ASSERT_EQ(set.drawer.draws.size(), 4u);
    EXPECT_FLOAT_EQ(set.drawer.draws[0].destination.left, x - 26);
    EXPECT_FLOAT_EQ(set.drawer.draws[1].destination.right, x + 1 + w);
    EXPECT_FLOAT_EQ(set.drawer.draws[1].source.left, 466);
    EXPECT_FLOAT_EQ(set.drawer.draws[2].destination.left, x);
    EXPECT_FLOAT_EQ(set.drawer.draws[2].destination.top, 688);
    EXPECT_FLOAT_EQ(set.drawer.draws[2].source.left, 64);
    EXPECT_FLOAT_EQ(set.drawer.draws[2].source.top, 202);
    EXPECT_EQ(InterfaceTextureFixture::NameOf(set.drawer.draws[2].texture), "t0");
}

TEST_F(Guide, SlidingInEasesOutFromTheRightEdge)
{
    guide.Select(16);
    guide.Update(kDungeonGuideTestFrame);
    Run(0.1f);
    set.drawer.ClearRecords();
    guide.Draw();
    const float w = guide.LineWidth(16), u = 0.5f;
    // At half time the eased share is 0.5 * 1.5 = 0.75, which leaves a quarter of the width to go:
    // 1162 + 29.5 = 1191.5. Adding 26 turns the cap's left edge back into the line's. Opacity is
    // not eased and stands at 0.5.
    EXPECT_NEAR(set.drawer.draws[0].destination.left + 26, 1280 - w + w * (1 - u * (2 - u)), 0.5f);
    EXPECT_NEAR(set.drawer.draws[0].color[3], u, 0.01f);
}

// The tint belongs to the one call: the colour set on the drawer beforehand must still be there
// for whatever is drawn next.
TEST_F(Guide, TintedTextKeepsTheDrawersColour)
{
    const float grey[4] = {0.5f, 0.5f, 0.5f, 0.25f};
    set.drawer.SetColor(grey);
    const float red[4] = {1, 0, 0, 1};
    DrawIconTextLine(set.drawer, red, font, "abc", 10, 20, 2);
    EXPECT_FLOAT_EQ(set.drawer.color[0], 0.5f);
    EXPECT_FLOAT_EQ(set.drawer.color[3], 0.25f);
}

} // namespace
