/*
 * Checks the menus' free drawing functions by the rectangles and colours they hand to a recording
 * drawer. Most tests use a bare drawer and a null sheet; the label test takes a whole UiRig
 * because it needs a font and a sheet. A test draws, then compares the records in draw order, so
 * the order of the sprites is part of what is checked. Records pile up until cleared, which is why
 * they are dropped before a second call is judged by index.
 */
#include "support/UiRig.h"

#include "ui/MenuDrawing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kavra::Testing::RecordedDraw;
using Kavra::Testing::RecordingSpriteDrawer;

struct Rect {
    float l, t, r, b;
};

void ExpectRect(const KaRectF& actual, Rect expected, const char* what)
{
    EXPECT_FLOAT_EQ(actual.left, expected.l) << what;
    EXPECT_FLOAT_EQ(actual.top, expected.t) << what;
    EXPECT_FLOAT_EQ(actual.right, expected.r) << what;
    EXPECT_FLOAT_EQ(actual.bottom, expected.b) << what;
}

TEST(MenuDrawing, NumbersRunRightToLeftFromTheUnitsDigit)
{
    RecordingSpriteDrawer drawer;
    // The given x is the left edge of the units digit, and higher digits step left by the last
    // argument: 120 draws 0 at 100, 2 at 88 and 1 at 76.
    DrawNumber(120, MenuSheet::SmallDigits, drawer, nullptr, 100, 50, 12);
    ASSERT_EQ(drawer.draws.size(), 3u);
    const float digits[3] = {0, 2, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(drawer.draws[i].destination.left, 100 - 12.0f * float(i));
        EXPECT_FLOAT_EQ(drawer.draws[i].source.left, 791 + 12 * digits[i]);
        EXPECT_FLOAT_EQ(drawer.draws[i].destination.right - drawer.draws[i].destination.left, 12);
    }
    drawer.ClearRecords();
    // Zero must still draw one digit. The step of 16 is not the glyph's size, which stays 18 by
    // 26.
    DrawNumber(0, MenuSheet::LargeDigits, drawer, nullptr, 10, 20, 16);
    ASSERT_EQ(drawer.draws.size(), 1u);
    ExpectRect(drawer.draws[0].source, {779, 336, 797, 362}, "zero");
    ExpectRect(drawer.draws[0].destination, {10, 20, 28, 46}, "zero");
}

TEST(MenuDrawing, NineSliceKeepsItsCornersAndSkipsTheCentreWhenAsked)
{
    RecordingSpriteDrawer drawer;
    DrawFrame(MenuSheet::WindowFrame, drawer, nullptr, 100, 200, 300, 100);
    ASSERT_EQ(drawer.draws.size(), 9u);
    ExpectRect(drawer.draws[0].destination, {100, 200, 124, 224}, "top-left");
    // With 24-texel corners the centre takes what is left: 300 - 48 = 252 wide and 100 - 48 = 52
    // high.
    ExpectRect(drawer.draws[4].destination, {124, 224, 376, 276}, "centre");
    ExpectRect(drawer.draws[8].destination, {376, 276, 400, 300}, "bottom-right");
    ExpectRect(drawer.draws[8].source, {304, 48, 328, 72}, "bottom-right source");
    drawer.ClearRecords();
    DrawFrame(MenuSheet::Row, drawer, nullptr, 0, 0, 50, 20, true);
    ASSERT_EQ(drawer.draws.size(), 8u);
    ExpectRect(drawer.draws[0].destination, {0, 0, 7, 7}, "row corner");
    // Without the centre, later slices move up one index, so 4 is the right edge: x from 50 - 7 =
    // 43, y from 7 to 20 - 7 = 13.
    ExpectRect(drawer.draws[4].destination, {43, 7, 50, 13}, "right edge follows the missing centre");
}

TEST(MenuDrawing, SpritePartsMirrorScaleAndSkipHiddenOnes)
{
    static const KaRectF source{0, 0, 10, 10};
    const SpritePart parts[] = {
        {&source, 10, 20, 30, 40, 0},
        {&source, 10, 20, 30, 40, SpritePart::kHidden},
        {&source, 10, 20, 30, 40, SpritePart::kMirrorX | SpritePart::kMirrorY},
    };
    RecordingSpriteDrawer drawer;
    // Both indexes are inclusive: 0 to 2 covers three parts, of which the hidden one leaves no
    // record. A first index above the last, as in 2 to 1, draws nothing.
    DrawSpriteParts(0, 2, drawer, nullptr, parts);
    ASSERT_EQ(drawer.draws.size(), 2u);
    ExpectRect(drawer.draws[0].destination, {10, 20, 40, 60}, "plain");
    // Mirroring shows as swapped destination edges, so left may be greater than right.
    ExpectRect(drawer.draws[1].destination, {40, 60, 10, 20}, "mirrored both ways");
    drawer.ClearRecords();
    DrawSpriteParts(2, 1, drawer, nullptr, parts);
    EXPECT_TRUE(drawer.draws.empty());

    // The given position replaces the part's own 10, 20. Its 30 by 40 box at 100, 100 has its
    // centre at 115, 120, and half the size reaches 7.5 and 10 to each side.
    DrawSpritePartScaled(parts[0], drawer, nullptr, 100, 100, 0.5f);
    ExpectRect(drawer.draws[0].destination, {107.5f, 110, 122.5f, 130}, "half size about the centre");
    drawer.ClearRecords();
    DrawScaledSprite({0, 0, 100, 50}, drawer, nullptr, source, 2);
    ExpectRect(drawer.draws[0].destination, {-50, -25, 150, 75}, "twice the size, same centre");
}

TEST(MenuDrawing, KeyNamesShowArrowsAndNumbersInOneBuffer)
{
    EXPECT_EQ(std::string(KeyName(128)), "↑");
    EXPECT_EQ(std::string(KeyName(131)), "←");
    // Number names share one buffer, so the first text has to be compared before the second call
    // overwrites it.
    const char* first = KeyName(5);
    EXPECT_EQ(std::string(first), "5");
    const char* second = KeyName(17);
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::string(second), "17");
}

TEST(MenuDrawing, LabelBoxCentresItsTextInOpaqueWhite)
{
    UiRig rig;
    // Four different channel values show which ones the label replaces: the text gets white but
    // keeps the alpha of 0.5.
    const float faded[4] = {0.2f, 0.3f, 0.4f, 0.5f};
    rig.drawer.SetColor(faded);
    DrawLabelBox(rig.fonts[0], rig.drawer, rig.Sheet(), "abcd", 100, 50, 200, 40, 2);
    EXPECT_EQ(rig.SheetDraws().size(), 9u);
    const auto texts = rig.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "abcd");
    EXPECT_FLOAT_EQ(texts[0].x, 100 + 80 - 2); // (200 - 40) / 2
    EXPECT_FLOAT_EQ(texts[0].y, 50 + 6 - 2);   // (40 - 28) / 2
    EXPECT_FLOAT_EQ(texts[0].colour[0], 1);
    EXPECT_FLOAT_EQ(texts[0].colour[3], 0.5f) << "the drawer's alpha";
    EXPECT_FLOAT_EQ(rig.drawer.color[0], 0.2f) << "the drawer's colour is given back";

    rig.drawer.ClearRecords();
    const TextLabel label{"ab", 300, 10, 0, {0, 1, 0, 1}};
    DrawTextLabelCentred(label, rig.drawer, rig.fonts[0], 100);
    ASSERT_EQ(rig.Texts().size(), 1u);
    // Two letters are 20 wide here, so centring in 100 adds 40 to the label's x of 300.
    EXPECT_FLOAT_EQ(rig.Texts()[0].x, 340);
    EXPECT_FLOAT_EQ(rig.Texts()[0].colour[1], 1);
}

} // namespace
