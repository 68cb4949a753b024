/*
 * Draws the result screen's panel sheet and the ending landscapes in code, encodes them as PNG and
 * packs them into two sprite banks. For the sheet, Box looks up each part's rectangle in the
 * shared part table, and the drawing then works relative to that rectangle, so moving a part in
 * the table moves its picture too. The endings need no table: one routine paints sky, sun and
 * hills, and the picture's number alone sets the colours and shapes. The Build functions call the
 * Draw functions themselves, and nothing is kept between calls.
 */
#include "dungeonpictures/ResultPictures.h"

#include "dungeon/ResultPanelParts.h"
#include "spritebank/SpriteBank.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace dungeonpictures {
namespace {

using advpictures::Canvas;
using advpictures::Colour;

constexpr Colour kGold{222, 190, 110, 255};
constexpr Colour kWhite{255, 255, 255, 255};

// Fetches a part's rectangle and cuts its edges to whole pixels by truncation. The right and
// bottom edges serve below as exclusive limits.
void Box(std::int32_t part, int& x0, int& y0, int& x1, int& y1)
{
    ResultPanelPart r{};
    ResultPanelParts::Find(part, r);
    x0 = static_cast<int>(r.left), y0 = static_cast<int>(r.top), x1 = static_cast<int>(r.right),
    y1 = static_cast<int>(r.bottom);
}

// Fill and frame both stay 2 pixels inside the part's rectangle, leaving its outermost pixels
// untouched. An empty label draws no text.
void Panel(Canvas& canvas, std::int32_t part, Colour top, Colour bottom, const std::string& label)
{
    int x0, y0, x1, y1;
    Box(part, x0, y0, x1, y1);
    canvas.FillVerticalGradient(x0 + 2, y0 + 2, x1 - 2, y1 - 2, top, bottom);
    canvas.FrameRect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, 2, kGold);
    if (!label.empty())
        canvas.Text(x0 + 14, y0 + 12, 2, label, kGold);
}

} // namespace

Canvas DrawResultPanel()
{
    Canvas canvas(1024, 1024);
    canvas.Fill({0, 0, 0, 0});
    // The title "RUN RESULT" over four pieces.
    int x0, y0, x1, y1;
    // The pieces lie side by side on the sheet as on the screen: the words are drawn once
    // across all four, so that the title reads whole when they stand together.
    int unused = 0, right = 0;
    Box(ResultPanelParts::kTitleFirst, x0, y0, unused, y1);
    // Only the last piece's right edge is wanted; the other three results all land in the same
    // throwaway variable.
    Box(ResultPanelParts::kTitleFirst + 3, unused, unused, right, unused);
    canvas.LabelCentred((x0 + right) / 2, (y0 + y1) / 2, 10, "RUN RESULT", kGold);
    Box(ResultPanelParts::kTitleRule, x0, y0, x1, y1);
    canvas.FillRect(x0, y0 + 2, x1, y1 - 2, kGold);
    Panel(canvas, ResultPanelParts::kDungeonBack, {30, 36, 70, 230}, {14, 16, 34, 230}, "");
    Box(ResultPanelParts::kDungeonFrame, x0, y0, x1, y1);
    canvas.FrameRect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, 3, kGold);
    canvas.FrameRect(x0 + 8, y0 + 8, x1 - 8, y1 - 8, 1, kGold);
    Panel(canvas, ResultPanelParts::kSummary, {26, 30, 56, 230}, {12, 14, 28, 230}, "");
    // Panel keeps the rectangle it looked up to itself, so it is fetched again here to place the
    // rows.
    Box(ResultPanelParts::kSummary, x0, y0, x1, y1);
    const char* rows[4] = {"TIME", "TURNS", "SCORE", "MONEY"};
    const int rowY[4] = {18, 90, 165, 239};
    for (int i = 0; i < 4; ++i) {
        canvas.Text(x0 + 30, y0 + rowY[i] + 6, 3, rows[i], kGold);
        canvas.FillRect(x0 + 24, y0 + rowY[i] + 44, x1 - 24, y0 + rowY[i] + 46, {222, 190, 110, 120});
    }
    Box(ResultPanelParts::kPartyTile, x0, y0, x1, y1);
    canvas.FillRect(x0, y0, x1, y1, {16, 18, 36, 215});
    Box(ResultPanelParts::kArrowLeft, x0, y0, x1, y1);
    canvas.FillTrapezoid(y0 + 4, y1 - 4, x1 - 6.0f, x1 - 6.0f, x1 - 6.0f, x1 - 6.0f, kGold);
    for (int y = y0 + 4; y < y1 - 4; ++y) {
        // Each row is one pixel longer than its neighbour further from the middle, which makes a
        // triangle pointing left. In a part 48 pixels high the first row lies 20 from the middle
        // and reaches 4 pixels, the middle row 24. A part taller than 56 would make the reach
        // negative.
        const int reach = 24 - std::abs(y - (y0 + y1) / 2);
        canvas.FillRect(x1 - 4 - reach, y, x1 - 4, y + 1, kGold);
    }
    Box(ResultPanelParts::kArrowRight, x0, y0, x1, y1);
    for (int y = y0 + 4; y < y1 - 4; ++y) {
        // The same triangle mirrored: the flat side stands at the left and the tip points right.
        const int reach = 24 - std::abs(y - (y0 + y1) / 2);
        canvas.FillRect(x0 + 4, y, x0 + 4 + reach, y + 1, kGold);
    }
    // The blocks' labels stand in their top-right corners, clear of the item's name.
    const char* blocks[3] = {"WEAPON", "SHIELD", "AMULET"};
    // Relies on the three blocks having consecutive part numbers, in the order of the labels.
    for (std::int32_t i = 0; i < 3; ++i) {
        Panel(canvas, ResultPanelParts::kWeaponBlock + i, {40, 34, 30, 220}, {20, 16, 14, 220}, "");
        Box(ResultPanelParts::kWeaponBlock + i, x0, y0, x1, y1);
        const int right = x1 - static_cast<int>(ResultPanelParts::kBlockLabelInset);
        canvas.Text(right - advpictures::TextWidth(blocks[i], 2), y0 + 12, 2, blocks[i], kGold);
    }
    // Ability icons: a coloured tile; the screen writes the ability's letter on it.
    for (std::int32_t a = 0; a < ResultPanelParts::kAbilityIcons; ++a) {
        ResultPanelPart r{};
        ResultPanelParts::AbilityIcon(a, r);
        const int ix = static_cast<int>(r.left), iy = static_cast<int>(r.top);
        // Steps the hue by 37 degrees per ability and wraps at 360, so ability 10 gets 370 - 360 =
        // 10.
        canvas.FillRect(ix + 1, iy + 1, ix + 31, iy + 31, advpictures::FromHsv(static_cast<float>(a * 37 % 360), 0.55f, 0.6f));
        canvas.FrameRect(ix + 1, iy + 1, ix + 31, iy + 31, 1, kWhite);
    }
    return canvas;
}

Canvas DrawEndingPicture(std::int32_t n)
{
    // Also guards the index into the sky table, which has four rows: raising kEndingPictures needs
    // a new row there.
    if (n < 0 || n >= kEndingPictures)
        throw std::invalid_argument("no ending picture " + std::to_string(n));
    // Sky, hills and a sun, in the colours of dawn, noon, dusk and night.
    const Colour skies[4][2] = {{{250, 190, 160, 255}, {120, 150, 220, 255}},
                                {{90, 160, 240, 255}, {200, 230, 255, 255}},
                                {{60, 40, 90, 255}, {240, 130, 80, 255}},
                                {{6, 8, 30, 255}, {30, 40, 90, 255}}};
    Canvas canvas(640, 360);
    canvas.FillVerticalGradient(0, 0, 640, 360, skies[n][0], skies[n][1]);
    canvas.FillEllipse(460, 120 + 20.0f * static_cast<float>(n), 40, 40, n == 3 ? Colour{240, 240, 220, 255} : Colour{255, 240, 170, 255});
    for (int x = 0; x < 640; ++x) {
        // Two sine waves shape the ridge, which stays between rows 205 and 295. Adding n shifts
        // the shorter wave, so each ending has its own skyline.
        const int top = 250 + static_cast<int>(30 * std::sin(x / 70.0) + 15 * std::sin(x / 23.0 + n));
        canvas.FillRect(x, top, x + 1, 360, advpictures::FromHsv(120 + 20.0f * n, 0.4f, 0.25f + 0.05f * (3 - n)));
    }
    return canvas;
}

std::vector<std::uint8_t> BuildResultBank(const kfapack::PackOptions& options)
{
    return spritebank::BuildBank({{"panel.png", DrawResultPanel().EncodePng()}}, options);
}

std::vector<std::uint8_t> BuildEndingBank(const kfapack::PackOptions& options)
{
    std::vector<spritebank::Picture> pictures;
    // Pictures are added in rising n, so their order in the bank follows the ending number.
    for (std::int32_t n = 0; n < kEndingPictures; ++n)
        pictures.push_back({"ending" + std::to_string(n) + ".png", DrawEndingPicture(n).EncodePng()});
    return spritebank::BuildBank(pictures, options);
}

} // namespace dungeonpictures
