/*
 * Draws the cut-in pictures from plain shapes and text and packs them into a nested bank.
 * BuildCutInBank walks the layouts, whose index is the cut-in id, calls DrawBackground once and
 * DrawRow per row for each, and encodes the canvases as PNG. The id picks the look: 5 gets the red
 * alarm style, other ids a burst and plates coloured from a table of five hues. A picture's place
 * in its list is its texture index, so the background must come first.
 */
#include "cutin/CutInPictures.h"

#include "advpictures/GothicLine.h"
#include "bmfont/BmFontBuilder.h"
#include "bmfont/GlyphRasterizer.h"
#include "spritebank/SpriteBank.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace cutin {
namespace {

using advpictures::Canvas;
using advpictures::Colour;

// Tested before the hue and owner lookups, which wrap modulo 5 and would otherwise draw this id
// like cut-in 0.
constexpr std::int32_t kAlarm = 5;
constexpr float kPi = 3.14159265f;

// One hue per card cut-in, so each reads apart at a glance.
constexpr float kCardHues[] = {45, 200, 320, 120, 270};

// Who declares the cards of cut-ins 0-4: the leader herself, then the partners Suwako,
// Kanako, Reimu and Riduzi.
constexpr const char32_t* kOwners[] = {U"早苗", U"諏訪子", U"神奈子", U"霊夢", U"リヅィ"};


// The alarm's three plates.
constexpr const char* kAlarmText[] = {"STOP THIEF", "SHOP ALARM", "GUARDS COMING"};

// Growth scales the radius and also turns the rays, by half a radian per unit, so the burst spins
// as it opens.
void PaintBurst(Canvas& canvas, int left, int top, int size, float growth, Colour colour)
{
    const float cx = static_cast<float>(left + size / 2), cy = static_cast<float>(top + size / 2);
    const float outer = (static_cast<float>(size) / 2 - 4) * growth;
    // Twelve rays as thin wedges, drawn pixel by pixel inside the cell.
    for (int y = top; y < top + size; ++y)
        for (int x = left; x < left + size; ++x) {
            const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r > outer)
                continue;
            const float angle = std::atan2(dy, dx) + growth * 0.5f;
            // The cosine peaks twelve times per turn; keeping values above 0.6 leaves rays about 9
            // degrees wide, one every 30 degrees.
            const float ray = std::cos(angle * 12.0f);
            // Alpha fades from 200 at the centre to almost nothing at the rim: with outer 60 the
            // rim gets 200 * (1 - 60 / 61), cut to 3. The added 1 keeps the divisor above zero.
            if (ray > 0.6f)
                canvas.Put(x, y, {colour.r, colour.g, colour.b, static_cast<std::uint8_t>(200 * (1 - r / (outer + 1)))});
        }
    canvas.FillEllipse(cx, cy, outer * 0.35f, outer * 0.35f, {255, 255, 255, 220});
}

} // namespace

Canvas DrawBackground(std::int32_t id, const CutInLayout& layout)
{
    if (layout.frames < 1 || layout.cellWidth < 1 || layout.cellHeight < 1 || layout.cellsPerRow < 1)
        throw std::invalid_argument("cut-in background without frames");
    // Rounds up so that a part-filled last row gets its space: 10 frames at 4 per row give 13 / 4
    // = 3 rows.
    const int rows = (layout.frames + layout.cellsPerRow - 1) / layout.cellsPerRow;
    Canvas canvas(layout.cellWidth * layout.cellsPerRow, layout.cellHeight * rows);
    const int size = std::min(layout.cellWidth, layout.cellHeight);
    for (int frame = 0; frame < layout.frames; ++frame) {
        // Frames fill the sheet row by row: at 4 per row, frame 5 lands in column 1 of row 1.
        const int left = (frame % layout.cellsPerRow) * layout.cellWidth;
        const int top = (frame / layout.cellsPerRow) * layout.cellHeight;
        // Runs from 1 / frames up to 1, so the last frame is the full-size one.
        const float growth = static_cast<float>(frame + 1) / static_cast<float>(layout.frames);
        if (id == kAlarm) {
            const float c = static_cast<float>(size) / 2;
            canvas.FillEllipse(static_cast<float>(left) + c, static_cast<float>(top) + c, (c - 2) * growth,
                               (c - 2) * growth, {230, 30, 30, 180});
            canvas.FillEllipse(static_cast<float>(left) + c, static_cast<float>(top) + c, (c - 2) * growth * 0.5f,
                               (c - 2) * growth * 0.5f, {255, 200, 60, 200});
        } else {
            const float hue = kCardHues[id % 5];
            // The burst starts larger than the flash: with 4 frames its growth goes 0.55, 0.7,
            // 0.85, 1.
            PaintBurst(canvas, left, top, size, 0.4f + 0.6f * growth, advpictures::FromHsv(hue, 0.7f, 1.0f));
        }
    }
    return canvas;
}

Canvas DrawRow(std::int32_t id, std::int32_t row, const CutInLayout& layout)
{
    // Rows count from 0 here, so row 0 is texture 1; at() throws std::out_of_range for a row the
    // layout lacks.
    const auto [width, height] = layout.rows.at(static_cast<std::size_t>(row));
    Canvas canvas(width, height);
    if (id == kAlarm) {
        canvas.FillVerticalGradient(0, 0, width, height, {200, 20, 20, 235}, {90, 0, 0, 235});
        // Hazard stripes along both edges.
        for (int x = 0; x < width; x += 32)
            for (int band : {0, height - 12})
                canvas.FillTrapezoid(band, band + 12, static_cast<float>(x), static_cast<float>(x + 16),
                                     static_cast<float>(x - 12), static_cast<float>(x + 4), {250, 210, 40, 255});
        canvas.LabelCentred(width / 2, height / 2, 6, kAlarmText[row % 3], {255, 255, 255, 255});
    } else {
        const float hue = kCardHues[id % 5];
        canvas.FillTrapezoid(0, height, 40, static_cast<float>(width), 0, static_cast<float>(width - 40),
                             advpictures::FromHsv(hue, 0.8f, 0.35f));
        canvas.FillRect(0, 8, width, 14, advpictures::FromHsv(hue, 0.5f, 1.0f));
        canvas.FillRect(0, height - 14, width, height - 8, advpictures::FromHsv(hue, 0.5f, 1.0f));
        // The row is one picture for every card its owner declares: it names the owner.
        const std::u32string owner = kOwners[static_cast<std::size_t>(id) % std::size(kOwners)];
        // The text takes two fifths of the height but at least 16: a height of 60 gives 24, while
        // 30 would give 12 and is raised to 16.
        advpictures::GothicLine(canvas, width / 2, height / 2, owner + U"のスペルカード", std::max(16, height * 2 / 5), 3);
    }
    return canvas;
}

Bytes BuildCutInBank(const std::vector<CutInLayout>& layouts, const kfapack::PackOptions& options)
{
    std::vector<std::vector<spritebank::Picture>> objects;
    for (std::size_t id = 0; id < layouts.size(); ++id) {
        const std::int32_t cutIn = static_cast<std::int32_t>(id);
        std::vector<spritebank::Picture> pictures;
        pictures.push_back({"00.png", DrawBackground(cutIn, layouts[id]).EncodePng()});
        for (std::size_t row = 0; row < layouts[id].rows.size(); ++row) {
            char name[16];
            // Index 0 becomes 01.png because 00.png is the background.
            std::snprintf(name, sizeof name, "%02d.png", static_cast<int>(row + 1));
            pictures.push_back({name, DrawRow(cutIn, static_cast<std::int32_t>(row), layouts[id]).EncodePng()});
        }
        objects.push_back(std::move(pictures));
    }
    return spritebank::BuildNestedBank(objects, options);
}

} // namespace cutin
