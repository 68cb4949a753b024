// The message log: the ring, line breaking, tags, ruby, alignment, speaker lines and the
// drawing layouts, on a hand-made font whose advances make every position easy to work out
// (ASCII 16 px, two-byte characters 32 px, line height 40).

#include "app/RichTextBuffer.h"

#include "bmfont/BmFontBuilder.h"
#include "bmfont/BmFontFile.h"
#include "engine/media/CBmpFont.h"
#include "support/FakeRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Kavra::Graphics;
using Kavra::FontLib::CBmpFont;
using Kavra::Testing::FakeRenderer;
using Kavra::Testing::FakeTexture;
using Kavra::Testing::RecordedDraw;

// Two-byte characters that get a glyph; a test that types a new one must add it here. The glyph
// ids are UTF-16 units, while the messages are narrow literals whose expected lengths count two
// bytes per character, so the compiler's narrow encoding has to be a double-byte one.
constexpr char16_t kWideCharacters[] = u"あいうえおかきくけこさしすせそなに「」（）。、漢字";
constexpr float kVoiceIconRect[4] = {96, 96, 128, 128};

std::vector<std::uint8_t> TestFontBytes()
{
    bmfont::BmFontDescription d;
    d.fontSize = 32;
    d.lineHeight = 40;
    d.base = 32;
    d.pageWidth = d.pageHeight = 256;
    d.pageNames = {"page0.png"};
    auto add = [&d](std::uint32_t id, std::int16_t advance) {
        bmfont::BmFontChar c;
        c.id = id;
        c.width = std::uint16_t(advance);
        c.height = 32;
        c.xadvance = advance;
        d.chars.push_back(c);
    };
    for (std::uint32_t c = '!'; c <= '~'; ++c)
        add(c, 16);
    for (const char16_t* w = kWideCharacters; *w; ++w)
        add(*w, 32);
    return bmfont::PackFontArchive(bmfont::WriteBmFontBinary(d), {{'p', 'g'}});
}

// Loads the same archive into three fonts and hands the buffer a pointer to the first. Lines are
// addressed by offset back from the newest, so after a message that fills two lines, Line(1) is
// its beginning and Line(0) its end.
class RichTextBufferTest : public ::testing::Test {
protected:
    // A font that fails to load ends SetUp with a fatal failure, and the test body is then not
    // run, so the tests can take loaded fonts for granted.
    void SetUp() override
    {
        bytes = TestFontBytes();
        for (CBmpFont& font : fonts) {
            font.SetRenderer(&renderer);
            ASSERT_TRUE(font.Load(bytes.data(), std::uint32_t(bytes.size())));
        }
        buffer.Init(fonts.data());
    }
    void TearDown() override
    {
        for (CBmpFont& font : fonts)
            font.Unload();
    }

    /// Four two-byte characters (128 px) per row.
    void NarrowRows() { buffer.SetCharactersPerRow(4); }

    // The table has one entry, so 0 is the only icon number inside it. The rectangle is 32 px
    // square, which the icon positions below depend on. It is kept in the fixture so that the
    // table outlives this call.
    void UseVoiceIcon()
    {
        icon = {kVoiceIconRect[0], kVoiceIconRect[1], kVoiceIconRect[2], kVoiceIconRect[3]};
        buffer.SetIconTable(&icon, 1);
    }

    // Dereferences the result unchecked, so the offset must name a line the buffer holds.
    const RichTextLine& Line(std::int32_t offset) const { return *buffer.GetLine(offset); }

    // The pointers lead into the line itself. Fetch them again after adding a message, since
    // Line(0) is then another line and the ring may have reused the old one.
    static std::vector<const RichTextRun*> Runs(const RichTextLine& line)
    {
        std::vector<const RichTextRun*> runs;
        for (std::size_t i = 0; i < line.runs.InUse(); ++i)
            runs.push_back(&line.runs.At(i));
        return runs;
    }

    /// The text of each row of a line (ruby and icons left out), rows in order.
    static std::vector<std::string> RowTexts(const RichTextLine& line)
    {
        // One slot more than the line's row count leaves room for a run on a row just past it. A
        // run further out makes at() throw, which fails the test instead of writing outside the
        // vector. Empty rows at the end are dropped afterwards, so expected lists name only rows
        // with text.
        std::vector<std::string> rows(std::size_t(line.Rows()) + 1);
        for (const RichTextRun* run : Runs(line))
            if (!run->IsRuby() && !run->IsIcon())
                rows.at(std::size_t(run->Row())) += run->text;
        while (!rows.empty() && rows.back().empty())
            rows.pop_back();
        return rows;
    }

    // Sums the bytes that GetLineLength is expected to report: names and brackets count, ruby does
    // not, because a reading lies over text that is already counted.
    static std::size_t TextBytes(const RichTextLine& line)
    {
        std::size_t total = 0;
        for (const RichTextRun* run : Runs(line))
            if (!run->IsRuby())
                total += run->text.size();
        return total;
    }

    // Records pile up over successive draw calls, so a test that counts draws has to call
    // ClearRecords between its steps.
    const std::vector<RecordedDraw>& Draws() const { return renderer.drawer->draws; }

    FakeRenderer renderer;
    std::vector<std::uint8_t> bytes;
    std::array<CBmpFont, 3> fonts;
    RichTextBuffer buffer;
    KaRectF icon{};
};

// GetNewest gives a slot, Line an offset. After 64 messages the newest slot is 63, and offset 63
// reaches message "0". The next message wraps to slot 0 and replaces it, so offset 63 now finds
// "1" while the count stays 64. Refused texts must leave the newest slot as it was.
TEST_F(RichTextBufferTest, TheSixtyFifthMessageOverwritesTheOldestAndAnEmptyTextChangesNothing)
{
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(buffer.AddMessage(std::to_string(i).c_str(), false), 1);
    EXPECT_EQ(buffer.GetCount(), 64);
    EXPECT_EQ(buffer.GetNewest(), 63);
    EXPECT_EQ(Line(63).runs.At(0).text, "0");

    EXPECT_EQ(buffer.AddMessage("64", true), 1);
    EXPECT_EQ(buffer.GetCount(), 64);
    EXPECT_EQ(buffer.GetNewest(), 0);
    EXPECT_EQ(Line(0).runs.At(0).text, "64");
    EXPECT_TRUE(Line(0).IsQuiet());
    EXPECT_EQ(Line(63).runs.At(0).text, "1");
    EXPECT_EQ(buffer.GetLineLength(0), 2);
    EXPECT_EQ(buffer.GetLineLength(-1), 0);

    EXPECT_EQ(buffer.AddMessage("", false), 0);
    EXPECT_EQ(buffer.AddMessage(nullptr, false), 0);
    EXPECT_EQ(buffer.GetNewest(), 0);
    EXPECT_EQ(Line(0).runs.At(0).text, "64");
}

// Four characters fill the 128 px limit. In the second case the fourth would be the opening
// bracket, so the row is cut after three and the bracket leads the next. Closing marks go the
// other way: two of them may hang, which makes that row 192 px wide.
TEST_F(RichTextBufferTest, WidthBreaksKeepOpeningBracketsOffRowEndsAndLetClosingOnesHang)
{
    NarrowRows();
    struct Case {
        const char* text;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"あいうえお", {"あいうえ", "お"}},
        {"あいう「え」", {"あいう", "「え」"}},   // "「" would end the row: it starts the next
        {"あいうえ」か", {"あいうえ」", "か"}}, // closing punctuation hangs past the limit
        {"あいうえ。、か", {"あいうえ。、", "か"}},
        {"あい\nう", {"あい", "う"}}, // a newline ends the row and is no text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(buffer.AddMessage(c.text, false), 1);
        EXPECT_EQ(RowTexts(Line(0)), c.rows);
        for (const std::string& row : RowTexts(Line(0))) {
            // Guards the substr below: with fewer than two bytes, size() - 2 would wrap round.
            // These texts hold only two-byte characters, so the last two bytes of a row are its
            // last character.
            ASSERT_GE(row.size(), 2u);
            EXPECT_NE(row.substr(row.size() - 2), "「");
        }
        EXPECT_EQ(buffer.GetLineLength(0), TextBytes(Line(0)));
    }
}

// Ten characters split as 4 + 4 on the first line and 2 on the second. The colour tag is read only
// once, so the second line is red only if the style in force is carried over when a new line is
// started.
TEST_F(RichTextBufferTest, ALongMessageFillsSeveralLinesAndCarriesItsStyle)
{
    NarrowRows();
    // Two rows of four per line: ten characters need two lines.
    ASSERT_EQ(buffer.AddMessage("<color=255,0,0><pitch=0>あいうえおかきくけこ", false), 2);
    EXPECT_EQ(RowTexts(Line(1)), (std::vector<std::string>{"あいうえ", "おかきく"}));
    EXPECT_EQ(RowTexts(Line(0)), (std::vector<std::string>{"けこ"}));
    const RichTextRun& carried = *Runs(Line(0)).back();
    EXPECT_EQ(carried.text, "けこ");
    EXPECT_FLOAT_EQ(carried.color[0], 1.0f);
    EXPECT_FLOAT_EQ(carried.color[1], 0.0f);
    EXPECT_EQ(Line(1).Rows(), 2);
    EXPECT_EQ(Line(0).Rows(), 1);
    EXPECT_EQ(buffer.GetRowCount(), 3);
    EXPECT_EQ(Line(1).height, 50 + 50); // last row at y 50, plus the spacing
}

// Components are divided by 255, and an alpha that isn't given becomes 1. The second run starts at
// x 32 because two ASCII letters of 16 px precede it, and its reveal offset is 2 because they take
// two bytes; tags add to neither. With a single number, green and blue become 0, not a copy of
// red.
TEST_F(RichTextBufferTest, ColourTagsMakeRunsOfTheirColour)
{
    ASSERT_EQ(buffer.AddMessage("<color=255,0,0>AB</color>CD", false), 1);
    auto runs = Runs(Line(0));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]->text, "AB");
    EXPECT_EQ(std::vector<float>(runs[0]->color, runs[0]->color + 4), (std::vector<float>{1, 0, 0, 1}));
    EXPECT_EQ(runs[1]->text, "CD");
    EXPECT_EQ(std::vector<float>(runs[1]->color, runs[1]->color + 4), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(runs[1]->x, 32.0f);
    EXPECT_EQ(runs[1]->RevealOffset(), 2);

    ASSERT_EQ(buffer.AddMessage("<color=10>A", false), 1);
    const RichTextRun& single = *Runs(Line(0)).front();
    EXPECT_FLOAT_EQ(single.color[0], 10.0f / 255.0f);
    EXPECT_FLOAT_EQ(single.color[1], 0.0f);
    EXPECT_FLOAT_EQ(single.color[2], 0.0f);
    EXPECT_FLOAT_EQ(single.color[3], 1.0f);
}

TEST_F(RichTextBufferTest, UnknownTagsAndLoneBracketsKeepOrSwallowText)
{
    struct Case {
        const char* text;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"A<wobble=3>B", {"AB"}},       // an unknown tag between letters keeps one run
        {"A< swallowed here>B", {"AB"}}, // "<" and a space: up to ">" is an ignored tag
        {"A<あ>B", {"A<あ>B"}},          // "<" before a two-byte character is a character
        {"A<color=1,2,3", {"A"}},        // no ">": the rest is the tag's value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(buffer.AddMessage(c.text, false), 1);
        EXPECT_EQ(RowTexts(Line(0)), c.rows);
    }
    // RowTexts joins the runs of a row, so the cases above would not notice a needless split.
    // Counting the runs shows that the ignored tag leaves A and B in one.
    ASSERT_EQ(buffer.AddMessage("A<wobble>B", false), 1);
    EXPECT_EQ(Runs(Line(0)).size(), 1u);
}

// The tag stands in the middle of a row, yet A and B stay one run, as only the distance to the
// next row changes. That row starts at y 60 instead of the usual 50, and the line's height grows
// to 60 + 60 to match.
TEST_F(RichTextBufferTest, LineSpaceWidensTheFollowingRows)
{
    ASSERT_EQ(buffer.AddMessage("A<linespace=10>B\nC", false), 1);
    auto runs = Runs(Line(0));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]->text, "AB");
    EXPECT_EQ(runs[1]->text, "C");
    EXPECT_FLOAT_EQ(runs[1]->y, 60.0f);
    EXPECT_EQ(Line(0).height, 60 + 60);
}

// The first character takes bytes 0 and 1 and the base bytes 2 to 5. With a reveal offset of 5,
// the reading stays hidden while four bytes are revealed and appears whole, both characters at
// once, at five.
TEST_F(RichTextBufferTest, RubyIsCentredOverItsBaseAndShownOnceHalfTheBaseIsRevealed)
{
    ASSERT_EQ(buffer.AddMessage("あ<ruby=かな>漢字</ruby>い", false), 1);
    const RichTextRun* ruby = nullptr;
    for (const RichTextRun* run : Runs(Line(0)))
        if (run->IsRuby())
            ruby = run;
    ASSERT_NE(ruby, nullptr);
    EXPECT_EQ(ruby->text, "かな");
    // Base from pen 32 to 96, reading 64 wide: centred at 64.
    EXPECT_FLOAT_EQ(ruby->x, 32.0f);
    EXPECT_FLOAT_EQ(ruby->y, -12.0f);
    EXPECT_EQ(ruby->RevealOffset(), 5);
    EXPECT_EQ(RowTexts(Line(0)), (std::vector<std::string>{"あ漢字い"}));

    // Tells readings from body text by height alone: DrawRevealed puts the first row at y 583 and
    // a reading 12 px above it. The comparison can be exact because both are whole numbers.
    auto rubyDraws = [this] {
        return std::count_if(Draws().begin(), Draws().end(),
                             [](const RecordedDraw& d) { return d.destination.top == 583.0f - 12.0f; });
    };
    buffer.DrawRevealed(0, 4);
    EXPECT_EQ(rubyDraws(), 0);
    buffer.DrawRevealed(0, 5);
    EXPECT_EQ(rubyDraws(), 2);
    renderer.drawer->ClearRecords();
    buffer.SetHideRuby(true);
    buffer.DrawRevealed(0, 100);
    buffer.DrawLatest(0, 1.0f);
    EXPECT_EQ(rubyDraws(), 0);
    // The lambda knows only one height, so the total is the firmer check: four body characters
    // from each of the two calls, and no reading from either.
    EXPECT_EQ(Draws().size(), 8u); // あ漢字い twice
}

// The text after the closing tag stays on the same row and starts where the centred part ends, at
// 48 + 32 = 80, rather than going back to the left edge.
TEST_F(RichTextBufferTest, CentreShiftsTheRowByHalfTheFreeSpaceAndTextGoesOnAfterIt)
{
    NarrowRows();
    ASSERT_EQ(buffer.AddMessage("<center>あ</center>い", false), 1);
    auto runs = Runs(Line(0));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]->text, "あ");
    EXPECT_FLOAT_EQ(runs[0]->x, 48.0f); // (128 - 32) / 2
    EXPECT_EQ(runs[1]->text, "い");
    EXPECT_FLOAT_EQ(runs[1]->x, 80.0f);
}

// The icon stands 5 px after the 32 px name, at x 37, and is set on the bottom of the 40 px line:
// 40 - 32 = 8. Nine body characters need two lines, and each line must repeat name, icon and voice
// number, since either may be drawn without the other.
TEST_F(RichTextBufferTest, SpeakerLinesCarryTheVoiceIconAfterTheNameOnEveryLine)
{
    NarrowRows();
    UseVoiceIcon();
    ASSERT_EQ(buffer.AddSpeakerMessage("あいうえおかきくけ", "AB", 7), 2);
    for (std::int32_t offset : {0, 1}) {
        SCOPED_TRACE(offset);
        const RichTextLine& line = Line(offset);
        EXPECT_EQ(line.voice, 7);
        EXPECT_TRUE(line.IsQuiet());
        EXPECT_EQ(line.nameWidth, 32);
        std::vector<const RichTextRun*> icons;
        for (const RichTextRun* run : Runs(line))
            if (run->IsIcon())
                icons.push_back(run);
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_FLOAT_EQ(icons[0]->x, 32.0f + 5.0f);
        EXPECT_FLOAT_EQ(icons[0]->y, 40.0f - 32.0f);
        EXPECT_FALSE(icons[0]->IsBody());
        EXPECT_EQ(icons[0]->pitch, 0);
    }
    // The name is laid out again on each line; the body is bracketed line by line.
    EXPECT_EQ(RowTexts(Line(1)).front(), "AB「あいうえ");
    EXPECT_EQ(RowTexts(Line(0)).front(), "AB「け」");

    // Voice -1 means no voice. The icon table is still set here, so it is the number alone that
    // leaves the icon out.
    ASSERT_EQ(buffer.AddSpeakerMessage("あ", "AB", -1), 1);
    for (const RichTextRun* run : Runs(Line(0)))
        EXPECT_FALSE(run->IsIcon());
    EXPECT_EQ(Line(0).voice, -1);
}

// A null name gives a line without a name but keeps the brackets. They are counted like other
// text: ten characters make 20 bytes on the first line, three make 6 on the second. If they were
// left out, a reveal that runs up to GetLineLength would stop before the end.
TEST_F(RichTextBufferTest, LineLengthCountsEveryTextByteOnceBracketsIncluded)
{
    NarrowRows();
    ASSERT_EQ(buffer.AddSpeakerMessage("あいうえおかきくけ", nullptr, -1), 2);
    // The first line ends at the rows-per-line limit: 「 + eight characters + 」.
    EXPECT_EQ(buffer.GetLineLength(1), 2 + 16 + 2);
    EXPECT_EQ(TextBytes(Line(1)), 20u);
    EXPECT_EQ(buffer.GetLineLength(0), 6);
    EXPECT_EQ(TextBytes(Line(0)), 6u);
    EXPECT_EQ(RowTexts(Line(1)), (std::vector<std::string>{"「あいうえ", "おかきく」"}));
    // The continued line's text is revealed after its own opening bracket.
    const auto runs = Runs(Line(0));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]->text, "「");
    EXPECT_EQ(runs[1]->text, "け」");
    EXPECT_EQ(runs[1]->RevealOffset(), 2);
}

TEST_F(RichTextBufferTest, ABracketedColouredMessageKeepsItsColourOnItsNextLine)
{
    NarrowRows();
    ASSERT_EQ(buffer.AddSpeakerMessage("<color=255,0,0>あいうえおかきくけ", nullptr, -1), 2);
    EXPECT_EQ(RowTexts(Line(1)), (std::vector<std::string>{"「あいうえ", "おかきく」"}));
    // The first line's closing bracket is plain; the text on the next line goes on in red.
    const auto runs = Runs(Line(0));
    // rfind with position 0 tests whether the run starts with the character. The closing bracket
    // may share the run or have its own, so comparing the whole text would tie the test to that
    // detail.
    const auto body = std::find_if(runs.begin(), runs.end(), [](const RichTextRun* run) { return run->text.rfind("け", 0) == 0; });
    ASSERT_NE(body, runs.end());
    EXPECT_EQ(std::vector<float>((*body)->color, (*body)->color + 4), (std::vector<float>{1, 0, 0, 1}));
}

// Each number is just too large for its type or far beyond it: 4294967296 is 2^32 and would wrap
// to 0, a valid entry of the one-icon table, and 2147483648 is one more than a signed 32-bit value
// holds. A refused tag leaves the earlier value in force, so B keeps pitch 4.
TEST_F(RichTextBufferTest, TagNumbersTooLargeToKeepAreRefused)
{
    ASSERT_EQ(buffer.AddMessage("<pitch=4>A<pitch=99999999999>B", false), 1);
    for (const RichTextRun* run : Runs(Line(0)))
        EXPECT_EQ(run->pitch, 4) << run->text << ": the refused pitch changes nothing";
    UseVoiceIcon();
    ASSERT_EQ(buffer.AddMessage("A<icon=4294967296>B", false), 1);
    for (const RichTextRun* run : Runs(Line(0)))
        EXPECT_FALSE(run->IsIcon()) << "a number that wraps to icon 0 is no icon";
    ASSERT_EQ(buffer.AddMessage("A<linespace=2147483648>B\nC", false), 1);
    EXPECT_EQ(Runs(Line(0)).back()->Row(), 1);
    EXPECT_LT(Runs(Line(0)).back()->y, 1000.0f) << "the line spacing stays as it was";
}

// Without wrapping, 1100 characters stay on one row and take 2200 bytes. The reveal field ends at
// 0x7FF, or 2047, so the offset is held at that limit and must not disturb the row number. The x
// position has no such limit and goes on to 35,200 px. A newline still starts a row.
TEST_F(RichTextBufferTest, AnUnwrappedLineLongerThanTheRevealFieldKeepsItsRows)
{
    buffer.SetWrapping(false);
    std::string text;
    for (int i = 0; i < 1100; ++i)
        text += "あ";
    text += "<color=255,0,0>い\nう";
    ASSERT_EQ(buffer.AddMessage(text.c_str(), false), 1);
    const auto runs = Runs(Line(0));
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1]->text, "い");
    EXPECT_EQ(runs[1]->Row(), 0); // its offset, 2200, would not fit in 11 bits
    EXPECT_EQ(runs[1]->RevealOffset(), 0x7FF);
    EXPECT_EQ(runs[2]->Row(), 1);
    EXPECT_FLOAT_EQ(runs[1]->x, 1100 * 32.0f);
}

TEST_F(RichTextBufferTest, FindRowCountsBackFromTheNewestLine)
{
    buffer.AddMessage("A\nB", false); // 2 rows, offset 2
    buffer.AddMessage("C", false);    // 1 row, offset 1
    buffer.AddMessage("D\nE", false); // 2 rows, offset 0
    const struct {
        std::uint32_t rowOffset;
        std::int32_t line, row;
    } cases[] = {{0, 0, 2}, {2, 0, 0}, {3, 1, 0}, {4, 2, 1}, {5, 2, 0}, {6, 2, 0}, {100, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rowOffset);
        const auto found = buffer.FindRow(c.rowOffset);
        EXPECT_EQ(found.line, c.line);
        EXPECT_EQ(found.row, c.row);
    }
}

// Each row holds one letter, so the number of draws is the number of rows. Ten messages offer 20
// rows and the page ends after nine, in the middle of the fifth message. Nine different tops show
// that no two rows overlap. A page that starts at a line's second row still begins at y 187.
TEST_F(RichTextBufferTest, TheBacklogPageNeverDrawsMoreThanNineRows)
{
    for (int i = 0; i < 10; ++i)
        buffer.AddMessage("A\nB", false);
    buffer.DrawFrom(9, 0);
    EXPECT_EQ(Draws().size(), 9u);
    std::set<float> tops;
    for (const RecordedDraw& d : Draws())
        tops.insert(d.destination.top);
    EXPECT_EQ(tops.size(), 9u);
    EXPECT_EQ(*tops.begin(), 187.0f);

    renderer.drawer->ClearRecords();
    buffer.DrawFrom(0, 1); // the newest line from its second row: one row
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_FLOAT_EQ(Draws()[0].destination.top, 187.0f);
}

// The first two arguments choose the newest line and three lines in all; the last picks the line
// to highlight, here B. A is drawn first, at 60 + 55 = 115, and B at 295. The highlight replaces
// the colour for that line only, so C is white again.
TEST_F(RichTextBufferTest, TheStoryBacklogDrawsOldestFirstAndHighlightsOneLineGreen)
{
    UseVoiceIcon();
    buffer.AddMessage("A", false);
    buffer.AddMessage("B", false);
    buffer.AddMessage("C", false);
    buffer.DrawBacklog(0, 3, 1);
    ASSERT_EQ(Draws().size(), 3u);
    // Oldest first, 180 px apart, body runs moved by (28, 55).
    EXPECT_FLOAT_EQ(Draws()[0].destination.left, 60.0f + 28.0f);
    EXPECT_FLOAT_EQ(Draws()[0].destination.top, 60.0f + 55.0f);
    EXPECT_FLOAT_EQ(Draws()[1].destination.top, 60.0f + 180.0f + 55.0f);
    EXPECT_EQ(Draws()[0].color, (std::array<float, 4>{1, 1, 1, 1}));
    EXPECT_EQ(Draws()[1].color, (std::array<float, 4>{0, 1, 0, 1}));
    EXPECT_EQ(Draws()[2].color, (std::array<float, 4>{1, 1, 1, 1}));
}

// The first draw has a table but neither drawer nor texture, and gives just the five characters.
// Once both are set, the sixth draw is the icon, at the layout's origin (95, 575) plus its own
// position (37, 8), with the alpha passed to DrawLatest.
TEST_F(RichTextBufferTest, IconsAreDrawnOnlyWithDrawerTextureAndTable)
{
    UseVoiceIcon();
    ASSERT_EQ(buffer.AddSpeakerMessage("あ", "AB", 3), 1);
    buffer.DrawLatest(0, 1.0f);
    EXPECT_EQ(Draws().size(), 5u); // AB「あ」 only: no drawer, no texture
    renderer.drawer->ClearRecords();

    FakeTexture texture{"icon", nullptr};
    // The icon drawer is the one the text uses, so both end up in the same record and the icon can
    // be picked out by its texture's address.
    buffer.SetIconDrawer(renderer.drawer);
    buffer.SetIconTexture(&texture);
    buffer.DrawLatest(0, 0.5f);
    ASSERT_EQ(Draws().size(), 6u);
    const auto iconDraw = std::find_if(Draws().begin(), Draws().end(),
                                       [&texture](const RecordedDraw& d) { return d.texture == &texture; });
    ASSERT_NE(iconDraw, Draws().end());
    EXPECT_FLOAT_EQ(iconDraw->destination.left, 95.0f + 37.0f);
    EXPECT_FLOAT_EQ(iconDraw->destination.top, 575.0f + 8.0f);
    EXPECT_FLOAT_EQ(iconDraw->destination.right, 95.0f + 37.0f + 32.0f);
    EXPECT_FLOAT_EQ(iconDraw->color[3], 0.5f);

    // The speaker layout draws the name alone.
    renderer.drawer->ClearRecords();
    buffer.DrawSpeaker(0, 100, 200);
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_FLOAT_EQ(Draws()[0].destination.left, 100.0f);

    // An icon number past the table is ignored rather than read.
    ASSERT_EQ(buffer.AddMessage("A<icon=5>B", false), 1);
    EXPECT_EQ(Runs(Line(0)).size(), 1u);
}

} // namespace
