// The bitmap font: loading and checking the description, Shift-JIS walking, and where every
// glyph of a text, a number or a scaled text lands, through a recording sprite drawer.

#include "support/FakeRenderer.h"
#include "FontFixtures.h"

#include "engine/media/CBmpFont.h"
#include "engine/media/TextBoxLog.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace Kavra::Testing {
namespace {

using FontLib::CBmpFont;

constexpr float kWhite[4] = {1, 1, 1, 1};
constexpr float kBmpFontTestRed[4] = {1, 0, 0, 0.5f};

class CBmpFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        font.SetRenderer(renderer);
        ASSERT_TRUE(Load(SmallFontDescription()));
    }
    void TearDown() override
    {
        font.Unload();
        renderer->Release();
    }

    bool Load(const bmfont::BmFontDescription& description)
    {
        bytes = PackSmallFont(description);
        return font.Load(bytes.data(), std::uint32_t(bytes.size()));
    }
    const std::vector<RecordedDraw>& Draws() const { return renderer->drawer->draws; }
    /// The left edges of the drawn glyphs in order.
    std::vector<float> Lefts() const
    {
        std::vector<float> lefts;
        for (const RecordedDraw& draw : Draws())
            lefts.push_back(draw.destination.left);
        return lefts;
    }

    FakeRenderer* renderer = new FakeRenderer;
    CBmpFont font;
    std::vector<std::uint8_t> bytes;
};

void ExpectRect(const KaRectF& rect, float left, float top, float right, float bottom)
{
    EXPECT_FLOAT_EQ(rect.left, left);
    EXPECT_FLOAT_EQ(rect.top, top);
    EXPECT_FLOAT_EQ(rect.right, right);
    EXPECT_FLOAT_EQ(rect.bottom, bottom);
}

TEST_F(CBmpFontTest, LoadsMetricsAndKeysWideGlyphsByTheirShiftJisBytes)
{
    EXPECT_EQ(font.GetSize(), 25);
    EXPECT_EQ(font.GetLineHeight(), 30);
    EXPECT_EQ(font.GetLargestAdvance(), 25);
    EXPECT_EQ(font.GetPageCount(), 1);
    ASSERT_NE(font.GetPage(0), nullptr);
    EXPECT_EQ(static_cast<FakeTexture*>(font.GetPage(0))->bytes, "page0");
    EXPECT_NE(font.FindGlyph(0xA082), nullptr); // the bytes 0x82 0xA0 as they lie in memory
    EXPECT_EQ(font.FindGlyph(kHiraganaA), nullptr);
}

TEST_F(CBmpFontTest, LineFeedReturnsToTheStartAndSpacingFollowsEveryCharacter)
{
    const float position[2] = {100, 50};
    renderer->drawer->SetBlendMode(kKaBlendAdditive);
    font.DrawText("A\nB", position, kBmpFontTestRed, 0xFFFFFFFFu, 2.0f);

    ASSERT_EQ(Draws().size(), 2u);
    ExpectRect(Draws()[0].destination, 101, 52, 111, 72);
    ExpectRect(Draws()[0].source, 0, 4, 10, 24);
    // The second line starts at x + spacing: the spacing after the line feed counts too.
    ExpectRect(Draws()[1].destination, 101, 83, 112, 103);
    EXPECT_EQ(Draws()[0].texture, font.GetPage(0));

    EXPECT_FLOAT_EQ(Draws()[0].color[3], 0.5f);
    EXPECT_EQ(renderer->drawer->resets, 1);
    EXPECT_EQ(renderer->drawer->GetBlendMode(), kKaBlendAlpha);
    EXPECT_FLOAT_EQ(renderer->drawer->color[3], 1.0f);
}

TEST_F(CBmpFontTest, AdvancesOfSpacesAndMissingGlyphs)
{
    struct Case {
        const char* text;
        float drawnAt;      // left of the 'A' drawn after the prefix, from x 0
        std::int32_t width; // GetTextWidth of the prefix, spacing 0
    };
    const Case cases[] = {
        {" A", 12 + 1, 12},            // half the size, rounded down
        {"\x81\x40" "A", 25 + 1, 25},  // the full-width space: the whole size
        {"亜A", 25 + 1, 0},            // a two-byte character without a glyph
        {"あA", 25 + 1, 25},
        {"\x7F" "A", 25 + 1, 0},       // a one-byte character without a glyph
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        renderer->drawer->draws.clear();
        const float origin[2] = {0, 0};
        font.DrawText(c.text, origin, kWhite, 0xFFFFFFFFu, 0.0f);
        ASSERT_FALSE(Draws().empty());
        EXPECT_FLOAT_EQ(Draws().back().destination.left, c.drawnAt);
        EXPECT_EQ(font.GetTextWidth(c.text, 0), c.width + 12);
    }
    EXPECT_EQ(font.GetTextWidth("A\nB", 3), 12 + 0 + 13 + 3 * 3); // a line feed is measured as a glyph
}

TEST_F(CBmpFontTest, ByteLimitStopsBeforeTheNextCharacterButFinishesAStartedOne)
{
    const float origin[2] = {0, 0};
    font.DrawText("AあB", origin, kWhite, 2, 0.0f); // the limit falls between the bytes of あ
    EXPECT_EQ(Lefts(), (std::vector<float>{1, 12}));
    renderer->drawer->draws.clear();
    font.DrawText("AB", origin, kWhite, 0, 0.0f);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(renderer->drawer->resets, 2);
}

TEST_F(CBmpFontTest, LeadByteAtTheEndOfTheTextIsNotReadPast)
{
    const char text[] = {'A', '\x82', '\0', 'B', '\0'};
    const float origin[2] = {0, 0};
    font.DrawText(text, origin, kWhite, 0xFFFFFFFFu, 0.0f);
    EXPECT_EQ(Draws().size(), 1u);
    EXPECT_EQ(font.GetTextWidth(text, 0), 12);
}

TEST_F(CBmpFontTest, ScaledTextScalesMetricsButNotSpacing)
{
    const float position[2] = {100, 50};
    font.DrawTextScaled("A\nB A", position, kWhite, 2.0f, 1.0f, 4.0f);
    ASSERT_EQ(Draws().size(), 3u);
    ExpectRect(Draws()[0].destination, 102, 54, 122, 94);
    ExpectRect(Draws()[1].destination, 99, 50 + 64 + 6, 121, 50 + 64 + 6 + 40);
    // After B: its advance 26 and spacing 1, then the space (12 * 2) and spacing 1.
    EXPECT_FLOAT_EQ(Draws()[2].destination.left, 101 + 26 + 1 + 24 + 1 + 2);
}

TEST_F(CBmpFontTest, NumbersLeftAndRightAligned)
{
    const float at200[2] = {200, 10};
    font.DrawNumberRightAligned(-45, at200, kWhite, 1.0f);
    // '5' ends at 200, '4' one spacing to its left, '-' left of the '4' by its advance and spacing.
    EXPECT_EQ(Lefts(), (std::vector<float>{190, 179, 179 - 9 + 1}));

    renderer->drawer->draws.clear();
    const float at0[2] = {0, 0};
    font.DrawNumber(-12, at0, kWhite, 1.0f);
    EXPECT_EQ(Lefts(), (std::vector<float>{1, 9, 20}));

    renderer->drawer->draws.clear();
    font.DrawNumber(0, at0, kWhite, 0.0f);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_FLOAT_EQ(Draws()[0].source.left, 30); // the glyph of '0'

    renderer->drawer->draws.clear();
    font.DrawNumber(INT_MIN, at0, kWhite, 0.0f);
    EXPECT_EQ(Draws().size(), 11u); // '-' and all ten digits of 2147483648
    EXPECT_EQ(renderer->drawer->resets, 4);
}

TEST_F(CBmpFontTest, LaterRecordOfTheSameKeyWins)
{
    bmfont::BmFontDescription d = SmallFontDescription();
    d.chars.push_back(MakeChar('A', 200, 5, 0, 0, 7));
    ASSERT_TRUE(Load(d));
    EXPECT_EQ(font.GetTextWidth("A", 0), 7);
}

TEST_F(CBmpFontTest, DamagedOrUnsupportedFontsAreRefusedAndLeaveTheFontEmpty)
{
    using Damage = std::function<void(std::vector<std::uint8_t>& description)>;
    struct Case {
        const char* what;
        std::function<void(bmfont::BmFontDescription&)> change;
        Damage damage;
    };
    const Case cases[] = {
        {"channel 4", [](auto& d) { d.chars[1].channel = 4; }, nullptr},
        {"page past the count", [](auto& d) { d.chars[2].page = 1; }, nullptr},
        {"version 2", nullptr, [](auto& bytes) { bytes[3] = 2; }},
        {"block longer than the file", nullptr, [](auto& bytes) { bytes[8] = 0x10; }},
        {"common block cut short", nullptr,
         [](auto& bytes) {
             // info block: 5 + its size; the common block follows
             const std::size_t common = 4 + 5 + bytes[5];
             bytes[common + 1] = 4;
             bytes.resize(common + 5 + 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bmfont::BmFontDescription d = SmallFontDescription();
        if (c.change)
            c.change(d);
        std::vector<std::uint8_t> description = bmfont::WriteBmFontBinary(d);
        if (c.damage)
            c.damage(description);
        bytes = bmfont::PackFontArchive(description, {{'p'}});
        EXPECT_FALSE(font.Load(bytes.data(), std::uint32_t(bytes.size())));
        EXPECT_EQ(font.GetSize(), 0);
        EXPECT_EQ(font.GetPageCount(), 0);
        EXPECT_EQ(font.FindGlyph('A'), nullptr);
    }
}

TEST_F(CBmpFontTest, MissingPagesRendererOrArchiveFailTheLoad)
{
    const std::vector<std::uint8_t> description = bmfont::WriteBmFontBinary(SmallFontDescription());
    std::vector<std::uint8_t> noPage = bmfont::PackFontArchive(description, {});
    EXPECT_FALSE(font.Load(noPage.data(), std::uint32_t(noPage.size())));
    std::vector<std::uint8_t> badPage = bmfont::PackFontArchive(description, {{'b', 'a', 'd'}});
    EXPECT_FALSE(font.Load(badPage.data(), std::uint32_t(badPage.size())));
    EXPECT_FALSE(font.Load(description.data(), std::uint32_t(description.size())));

    CBmpFont withoutRenderer;
    bytes = PackSmallFont(SmallFontDescription());
    EXPECT_FALSE(withoutRenderer.Load(bytes.data(), std::uint32_t(bytes.size())));
    EXPECT_EQ(font.GetSize(), 0);
}

TEST_F(CBmpFontTest, ReleasedPagesAdvanceWithoutDrawingUntilLoadedAgain)
{
    font.ReleasePages();
    EXPECT_EQ(font.GetPage(0), nullptr);
    const float origin[2] = {0, 0};
    font.DrawText("AB", origin, kWhite, 0xFFFFFFFFu, 0.0f);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(font.GetTextWidth("AB", 0), 25);

    ASSERT_TRUE(font.LoadPages(bytes.data(), std::uint32_t(bytes.size())));
    font.DrawText("AB", origin, kWhite, 0xFFFFFFFFu, 0.0f);
    EXPECT_EQ(Lefts(), (std::vector<float>{1, 11}));
    EXPECT_EQ(renderer->textures->created, 2);
}

TEST_F(CBmpFontTest, EmptyFontDrawsNothing)
{
    font.Unload();
    const float origin[2] = {0, 0};
    font.DrawText("A B", origin, kWhite, 0xFFFFFFFFu, 1.0f);
    font.DrawNumberRightAligned(-7, origin, kWhite, 1.0f);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(font.GetTextWidth("A B", 0), 0);
}

// While a text-box log is installed each drawn text adds the box its glyphs cover (both lines
// of a two-line text, its alpha and bytes); uninstalled, nothing is noted.
TEST_F(CBmpFontTest, AnInstalledLogReceivesEachTextsBox)
{
    const float position[2] = {100, 50};
    FontLib::TextBoxLog log;
    font.DrawText("A", position, kWhite, 0xFFFFFFFFu, 0);
    FontLib::TextBoxLog::Install(&log);
    font.DrawText("A\nB", position, kBmpFontTestRed, 0xFFFFFFFFu, 2.0f);
    FontLib::TextBoxLog::Install(nullptr);
    font.DrawText("B", position, kWhite, 0xFFFFFFFFu, 0);

    const std::vector<FontLib::DrawnTextBox> boxes = log.Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "A\nB");
    EXPECT_FLOAT_EQ(boxes[0].alpha, 0.5f);
    ExpectRect({boxes[0].left, boxes[0].top, boxes[0].right, boxes[0].bottom}, 101, 52, 112, 103);
    EXPECT_TRUE(log.Take().empty());
}

TEST(TextBoxProblems, OverlapsTouchingPicturesAndTextsLeavingTheScreenAreNamedShadowsAndUnseenTextsAreNot)
{
    using FontLib::DrawnTextBox;
    const DrawnTextBox a{10, 10, 110, 40, 1, "a"};
    const struct {
        const char* what;
        std::vector<DrawnTextBox> boxes;
        std::size_t problems;
    } cases[] = {
        {"side by side", {a, {111, 10, 200, 40, 1, "b"}}, 0},
        {"touching by a pixel", {a, {109.5f, 10, 200, 40, 1, "b"}}, 0},
        // A picture (a key's plate) needs two pixels between it and a text on its line.
        {"a picture touching a text", {a, {111, 10, 140, 40, 1, "[key]", false, true}}, 1},
        {"a picture clear of a text", {a, {112, 10, 140, 40, 1, "[key]", false, true}}, 0},
        {"a picture over a text's line", {a, {111, 0, 140, 10, 1, "[key]", false, true}}, 0},
        {"two pictures side by side", {{10, 10, 110, 40, 1, "a", false, true}, {111, 10, 140, 40, 1, "b", false, true}}, 0},
        {"overlapping", {a, {100, 30, 200, 60, 1, "b"}}, 1},
        {"its own shadow", {a, {12, 12, 112, 42, 0.5f, "a"}}, 0},
        {"another text at the same place", {a, {12, 12, 112, 42, 1, "b"}}, 1},
        {"faded out", {a, {100, 30, 200, 60, 0.05f, "b"}}, 0},
        {"past the right edge", {{1200, 10, 1290, 40, 1, "c"}}, 1},
        {"below the foot", {{10, 700, 100, 725, 1, "c"}}, 1},
        {"three over each other", {a, {20, 20, 60, 30, 1, "b"}, {30, 15, 50, 35, 1, "c"}}, 3},
        // A panel drawn over texts hides the ones it holds whole; texts drawn on it are seen.
        {"under a later panel", {a, {100, 30, 200, 60, 1, "b"}, {0, 0, 300, 100, 0.85f, "", true}}, 0},
        {"on the panel", {{0, 0, 300, 100, 0.85f, "", true}, a, {100, 30, 200, 60, 1, "b"}}, 1},
        {"neither wholly under a panel", {a, {100, 30, 200, 60, 1, "b"}, {0, 0, 105, 100, 0.85f, "", true}}, 1},
        {"under a faint panel", {a, {100, 30, 200, 60, 1, "b"}, {0, 0, 300, 100, 0.2f, "", true}}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FontLib::TextBoxProblems(c.boxes, 1280, 720).size(), c.problems) << c.what;
}

} // namespace
} // namespace Kavra::Testing
