// The title atlas: every rectangle the title screen cuts from it holds a drawing, the pieces
// the scene tints or stretches are solid, and the bank holds both pictures.

#include "titleart/TitleAtlas.h"

#include "bmfont/BmFontBuilder.h"
#include "engine/file_archiver/KaArchiveManager.h"

#include <gtest/gtest.h>

namespace {

using titleart::Box;
using titleart::Canvas;

std::uint8_t Alpha(const Canvas& canvas, int x, int y)
{
    return canvas.Pixels()[(std::size_t(y) * std::size_t(canvas.Width()) + std::size_t(x)) * 4 + 3];
}

/// The share of the box's pixels that are not transparent.
double Covered(const Canvas& canvas, const Box& box)
{
    int covered = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            covered += Alpha(canvas, x, y) != 0;
    return double(covered) / double(box.Width() * box.Height());
}

class TitleAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { atlas = new Canvas(titleart::DrawTitleAtlas(bmfont::kDefaultFontPath)); }
    static void TearDownTestSuite() { delete atlas; }
    static Canvas* atlas;
};

Canvas* TitleAtlasTest::atlas = nullptr;

TEST_F(TitleAtlasTest, EverySpriteRectangleHoldsADrawing)
{
    const struct {
        const char* name;
        Box box;
    } sprites[] = {
        {"title", {0, 0, 704, 364}},          {"menu panel", {0, 364, 551, 773}},
        {"panel foot", {0, 773, 552, 802}},   {"lit new game", {740, 8, 980, 61}},
        {"lit continue", {740, 75, 980, 129}}, {"lit pocketbook", {716, 141, 1007, 192}},
        {"lit settings", {740, 205, 980, 260}}, {"lit quit", {762, 277, 955, 332}},
        {"underline", {611, 688, 866, 709}},  {"glow", {583, 758, 894, 788}},
        {"wide glow", {561, 799, 923, 829}},  {"quit glow", {604, 718, 872, 748}},
        {"settings top", {0, 863, 561, 923}}, {"settings body", {0, 923, 561, 925}},
        {"settings foot", {0, 925, 561, 955}}, {"row names", {551, 364, 704, 682}},
        {"row bar", {0, 804, 560, 863}},      {"pip", {551, 682, 580, 715}},
        {"new game", {740, 350, 980, 403}},   {"continue", {740, 417, 980, 471}},
        {"pocketbook", {716, 483, 1007, 537}}, {"settings", {740, 547, 980, 601}},
        {"quit", {762, 619, 955, 674}},
    };
    for (const auto& sprite : sprites)
        EXPECT_GT(Covered(*atlas, sprite.box), 0.02) << sprite.name;
}

TEST_F(TitleAtlasTest, StretchedAndTintedPiecesAreSolid)
{
    // The body is stretched 170 times: every pixel of its two rows must be opaque up to its
    // right edge, which keeps a margin from the screen's edge the window is laid against.
    EXPECT_EQ(Covered(*atlas, {0, 923, 549, 925}), 1.0);
    EXPECT_EQ(Covered(*atlas, {549, 923, 561, 925}), 0.0);
    // The foot closes within its first 20 rows: the scene lays its last 10 below the screen.
    EXPECT_GT(Covered(*atlas, {0, 925, 549, 944}), 0.9);
    EXPECT_EQ(Covered(*atlas, {0, 945, 561, 955}), 0.0);
    // The pip is tinted grey or white by the scene: a solid white square (its corners round).
    const Box pip{551, 682, 580, 715};
    EXPECT_GT(Covered(*atlas, pip), 0.9);
    const std::uint8_t* centre = &atlas->Pixels()[(std::size_t(698) * 1024 + 565) * 4];
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 255);
    EXPECT_EQ(centre[2], 255);
    EXPECT_EQ(centre[3], 255);
}

TEST_F(TitleAtlasTest, TheMenuPanelClosesAboveItsLastRowsAsBelowItsFirst)
{
    // The scene lays the panel's last row on the screen's bottom edge: its frame, drawn down
    // the middle column, keeps as many clear rows under it as over it.
    const Box panel{0, 364, 551, 773};
    int first = -1, last = -1;
    for (int y = panel.top; y < panel.bottom; ++y)
        if (Alpha(*atlas, panel.Width() / 2, y) != 0) {
            first = first < 0 ? y : first;
            last = y;
        }
    ASSERT_GT(first, panel.top);
    EXPECT_GE(panel.bottom - 1 - last, first - panel.top) << "first row " << first << ", last row " << last;
}

TEST_F(TitleAtlasTest, TheBankHoldsTheAtlasAndTheEmblem)
{
    const std::vector<std::uint8_t> bank = titleart::BuildTitleBank(bmfont::kDefaultFontPath);
    Kavra::FileArchiver::KaArchiveManager archive;
    ASSERT_TRUE(archive.OpenFromMemory(bank.data(), std::uint32_t(bank.size()), nullptr));
    EXPECT_EQ(archive.GetEntryCount(), 2u);
}

} // namespace
