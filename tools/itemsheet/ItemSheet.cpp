/*
 * Paints small pictograms into a grid of square cells and packs the finished sheets as PNG files
 * into one sprite bank. BuildItemBank asks for the item sheet and both stair sheets; each sheet
 * function makes a canvas and walks its cells or frames, and DrawCell picks the drawing for a cell
 * number. The drawing functions share no state but the canvas and the trap font, and take the
 * cell's top left corner, to which they add fixed offsets. Later shapes paint over earlier ones,
 * so the order of the calls within a pictogram matters.
 */
#include "itemsheet/ItemSheet.h"

#include "bmfont/BmFontBuilder.h"
#include "bmfont/GlyphRasterizer.h"
#include "spritebank/SpriteBank.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace itemsheet {
namespace {

using advpictures::Canvas;
using advpictures::Colour;

constexpr Colour kInk{24, 24, 32, 255};
constexpr Colour kSteel{200, 210, 225, 255};
constexpr Colour kGold{240, 200, 60, 255};
constexpr Colour kWood{150, 100, 50, 255};
constexpr Colour kPaper{245, 240, 220, 255};
constexpr float kPi = 3.14159265f;

// The cell's left and top corner.
int Left(int cell) { return kCellSize * (cell % kCellsPerRow); }
// Whole division gives the row and the remainder in Left the column: cell 17 is in row 2, column
// 1, so its corner is (128, 256).
int Top(int cell) { return kCellSize * (cell / kCellsPerRow); }

// A disc with a dark rim, so every shape stands out on any floor.
void Disc(Canvas& canvas, float cx, float cy, float r, Colour colour)
{
    // The dark ellipse goes first and 3 pixels wider, so the coloured one leaves just its edge
    // showing. A disc therefore reaches r + 3 from its centre, which counts when it is placed near
    // a cell's border.
    canvas.FillEllipse(cx, cy, r + 3, r + 3, kInk);
    canvas.FillEllipse(cx, cy, r, r, colour);
}

// The rim lies outside the given corners, so a box takes 3 pixels more on each side and can cover
// the edge of a part drawn before it.
void Box(Canvas& canvas, int x0, int y0, int x1, int y1, Colour colour)
{
    canvas.FillRect(x0 - 3, y0 - 3, x1 + 3, y1 + 3, kInk);
    canvas.FillRect(x0, y0, x1, y1, colour);
}

// Drawn from the top down: the rim of the guard darkens the lower end of the blade, and the rim of
// the grip the lower edge of the guard, which keeps the parts apart.
void Sword(Canvas& c, int x, int y)
{
    Box(c, x + 58, y + 14, x + 70, y + 84, kSteel);
    Box(c, x + 38, y + 84, x + 90, y + 92, kGold);
    Box(c, x + 58, y + 92, x + 70, y + 116, kWood);
}

void Shield(Canvas& c, int x, int y)
{
    // Each outline is a straight upper half and a lower half narrowing from 76 pixels to 4. The
    // blue pair repeats it about 4 pixels further in, so the ink left uncovered is the rim.
    c.FillTrapezoid(y + 20, y + 70, x + 26, x + 102, x + 26, x + 102, kInk);
    c.FillTrapezoid(y + 70, y + 120, x + 26, x + 102, x + 62, x + 66, kInk);
    c.FillTrapezoid(y + 24, y + 70, x + 30, x + 98, x + 30, x + 98, Colour{70, 110, 200, 255});
    c.FillTrapezoid(y + 70, y + 114, x + 30, x + 98, x + 62, x + 66, Colour{70, 110, 200, 255});
    c.FillRect(x + 60, y + 30, x + 68, y + 104, kGold);
}

void Amulet(Canvas& c, int x, int y, Colour gem)
{
    c.FillEllipse(x + 64.f, y + 60.f, 34, 34, kInk);
    c.FillEllipse(x + 64.f, y + 60.f, 30, 30, kGold);
    c.FillEllipse(x + 64.f, y + 60.f, 20, 20, Colour{0, 0, 0, 0});
    c.FillRect(x + 44, y + 40, x + 84, y + 80, Colour{0, 0, 0, 0});
    // The gem comes last because its rim reaches up to y + 75, over the lower part of the ring,
    // which ends at y + 94.
    Disc(c, x + 64.f, y + 96.f, 18, gem);
}

void Food(Canvas& c, int x, int y)
{
    c.FillEllipse(x + 64.f, y + 108.f, 52, 14, kInk);
    c.FillEllipse(x + 64.f, y + 106.f, 48, 11, kPaper);
    Disc(c, x + 64.f, y + 80.f, 28, Colour{230, 170, 90, 255});
    c.FillRect(x + 44, y + 74, x + 84, y + 80, Colour{180, 110, 50, 255});
}

// The body covers the lower rim of the neck, and the stopper, drawn last, covers the upper one, so
// the three parts join without a gap.
void Bottle(Canvas& c, int x, int y)
{
    Box(c, x + 56, y + 24, x + 72, y + 48, Colour{160, 230, 255, 255});
    Disc(c, x + 64.f, y + 84.f, 32, Colour{120, 220, 160, 255});
    Box(c, x + 54, y + 14, x + 74, y + 24, kWood);
}

void Card(Canvas& c, int x, int y)
{
    Box(c, x + 36, y + 20, x + 92, y + 116, Colour{250, 250, 255, 255});
    c.FrameRect(x + 42, y + 26, x + 86, y + 110, 3, Colour{200, 40, 60, 255});
    Disc(c, x + 64.f, y + 68.f, 14, Colour{200, 40, 60, 255});
}

void Tag(Canvas& c, int x, int y)
{
    Box(c, x + 44, y + 30, x + 84, y + 116, kPaper);
    c.FillRect(x + 50, y + 44, x + 78, y + 50, Colour{200, 30, 30, 255});
    c.FillRect(x + 50, y + 60, x + 78, y + 66, Colour{200, 30, 30, 255});
    c.FillRect(x + 50, y + 76, x + 78, y + 82, Colour{200, 30, 30, 255});
    c.FillRect(x + 62, y + 14, x + 66, y + 30, kInk);
}

void Gap(Canvas& c, int x, int y)
{
    // Nested shapes from the outside in; each must follow the larger one or it would be hidden.
    c.FillEllipse(x + 64.f, y + 76.f, 54, 28, kInk);
    c.FillEllipse(x + 64.f, y + 76.f, 50, 24, Colour{150, 60, 200, 255});
    c.FillEllipse(x + 64.f, y + 76.f, 40, 12, Colour{10, 0, 20, 255});
    Disc(c, x + 64.f, y + 76.f, 6, Colour{230, 40, 40, 255});
}

void Orb(Canvas& c, int x, int y)
{
    Disc(c, x + 64.f, y + 76.f, 36, Colour{90, 160, 255, 255});
    c.FillEllipse(x + 52.f, y + 62.f, 10, 8, Colour{230, 245, 255, 255});
}

void Coins(Canvas& c, int x, int y)
{
    // The pile grows upwards, 16 pixels a coin, with rims centred at y + 108, 92 and 76. Each coin
    // hides the back of the one below, so the loop has to start at the bottom.
    for (int n = 0; n < 3; ++n) {
        c.FillEllipse(x + 64.f, y + 108.f - 16 * n, 36, 12, kInk);
        c.FillEllipse(x + 64.f, y + 106.f - 16 * n, 32, 9, kGold);
    }
}

void Candy(Canvas& c, int x, int y)
{
    // Equal upper and lower edges make these trapezoids plain rectangles. They end 34 pixels from
    // the centre, just beyond the disc's rim at 33.
    c.FillTrapezoid(y + 56, y + 100, x + 14, x + 30, x + 14, x + 30, Colour{255, 120, 180, 255});
    c.FillTrapezoid(y + 56, y + 100, x + 98, x + 114, x + 98, x + 114, Colour{255, 120, 180, 255});
    Disc(c, x + 64.f, y + 78.f, 30, Colour{255, 80, 150, 255});
}

// Cells 15 and 16 carry the same letter, so their colour alone tells them apart.
void Labelled(Canvas& c, int x, int y, const std::string& text, Colour colour)
{
    Disc(c, x + 64.f, y + 76.f, 38, colour);
    c.LabelCentred(x + 64, y + 76, 6, text, Colour{255, 255, 255, 255});
}

// The first character of each trap's name, in kind order: the glyph its plate shows.
constexpr std::array<char32_t, 22> kTrapGlyphs = {
    U'地', U'空', U'毒', U'幻', U'低', U'突', U'吹', U'腐', U'落', U'装', U'劣',
    U'召', U'釣', U'泥', U'換', U'焼', U'ス', U'突', U'忘', U'吃', U'禁', U'捕',
};

// A colour of its own for each trap kind: hues spread by the golden angle, deep enough for a
// white glyph to read on them.
Colour TrapColour(int kind)
{
    // The remainder brings the hue back below 360 degrees: kind 3 gives 412.5, which becomes about
    // 52.5.
    return advpictures::FromHsv(std::fmod(static_cast<float>(kind) * 137.508f, 360.0f), 0.75f, 0.7f);
}

// The glyph in white, its box centred on (cx, cy), with a dark shadow; nothing when the font
// has no such character.
void Glyph(Canvas& c, int cx, int cy, char32_t character)
{
    // Made on the first call and kept for the later ones, so the font is set up once for the whole
    // sheet.
    static const std::unique_ptr<bmfont::GlyphRasterizer> font =
        std::make_unique<bmfont::GlyphRasterizer>(bmfont::kDefaultFontPath, 44);
    bmfont::RenderedGlyph glyph;
    if (!font->Render(static_cast<std::uint32_t>(character), glyph))
        return;
    // Half the rendered box is taken off each way, so glyphs of different sizes share one centre;
    // odd sizes round down, a width of 31 moving left by 15.
    const int left = cx - static_cast<int>(glyph.width) / 2, top = cy - static_cast<int>(glyph.height) / 2;
    c.PutCoverage(left, top, static_cast<int>(glyph.width), static_cast<int>(glyph.height), glyph.coverage.data(),
                  Colour{255, 255, 255, 255}, 2);
}

// A trap: a plate in the kind's own colour with a red warning rim and the first character of
// its name.
void TrapPlate(Canvas& c, int x, int y, int kind)
{
    Box(c, x + 16, y + 58, x + 112, y + 118, TrapColour(kind));
    c.FrameRect(x + 20, y + 62, x + 108, y + 114, 3, Colour{230, 60, 40, 255});
    // A kind without a table entry still gets its plate, but no character. Raising kCellCount
    // without extending kTrapGlyphs would give such bare plates.
    if (kind >= 0 && kind < static_cast<int>(kTrapGlyphs.size()))
        Glyph(c, x + 64, y + 88, kTrapGlyphs[static_cast<std::size_t>(kind)]);
}

void DrawCell(Canvas& c, int cell)
{
    const int x = Left(cell), y = Top(cell);
    switch (cell) {
    case 0: Sword(c, x, y); break;
    case 1: Shield(c, x, y); break;
    case 2: Amulet(c, x, y, Colour{220, 40, 60, 255}); break;
    case 3: Food(c, x, y); break;
    case 4: Bottle(c, x, y); break;
    case 5: Card(c, x, y); break;
    case 6: Tag(c, x, y); break;
    case 7: Gap(c, x, y); break;
    case 8: Orb(c, x, y); break;
    case 9: Labelled(c, x, y, "O", Colour{110, 140, 110, 255}); break;
    case 10: Coins(c, x, y); break;
    case 11: Candy(c, x, y); break;
    case 12: Labelled(c, x, y, "N", Colour{140, 140, 140, 255}); break;
    case 13: Amulet(c, x, y, Colour{60, 200, 120, 255}); break;
    case 14: Labelled(c, x, y, "X", Colour{90, 90, 110, 255}); break;
    case 15: Labelled(c, x, y, "P", Colour{220, 50, 50, 255}); break;
    case 16: Labelled(c, x, y, "P", Colour{50, 90, 230, 255}); break;
    // The cells from 17 on are traps: cell 17 is kind 0 and the last cell, 38, is kind 21, the
    // last entry of kTrapGlyphs.
    default: TrapPlate(c, x, y, cell - 17); break;
    }
}

// One stair frame: a ring with a mark turned a sixteenth per frame.
void StairFrame(Canvas& c, int x, int y, int width, int height, int kind, int frame)
{
    const Colour ring = kind == 0 ? Colour{120, 200, 255, 255} : Colour{255, 190, 80, 255};
    // The ring is centred in the bottom square of the frame, whatever the height: 64 pixels down
    // in a 128 pixel frame, 192 down in a 256 pixel one. Both sizes thus show the same ring at the
    // same distance from the bottom.
    const float cx = x + width / 2.0f, cy = y + height - width / 2.0f;
    const float r = width * 0.4f;
    c.FillEllipse(cx, cy, r + 3, r * 0.6f + 3, kInk);
    c.FillEllipse(cx, cy, r, r * 0.6f, ring);
    c.FillEllipse(cx, cy, r * 0.7f, r * 0.42f, kInk);
    // Frame 4 is a quarter turn and puts the mark at the ring's lower edge. Frame 16 would equal
    // frame 0, so the sequence loops without a jump.
    const float angle = 2 * kPi * static_cast<float>(frame) / kStairFrames;
    // The factor 0.85 is midway between the band's inner edge at 0.7 and its outer edge at 1; 0.51
    // is the same, flattened by 0.6.
    Disc(c, cx + std::cos(angle) * r * 0.85f, cy + std::sin(angle) * r * 0.51f, 7, Colour{255, 255, 255, 255});
    if (height > width) // the tall frames rise in a column of light
        c.FillRect(static_cast<int>(cx) - 6, y + 16, static_cast<int>(cx) + 6, static_cast<int>(cy - r * 0.6f),
                   Colour{ring.r, ring.g, ring.b, 120});
}

} // namespace

Canvas DrawItemSheet()
{
    // The row count is rounded up: 39 cells give 46 / 8 = 5 rows, with the last place of the fifth
    // left empty.
    Canvas canvas(kSheetWidth, kCellSize * ((kCellCount + kCellsPerRow - 1) / kCellsPerRow));
    for (int cell = 0; cell < kCellCount; ++cell)
        DrawCell(canvas, cell);
    return canvas;
}

Canvas DrawStairSheet(int kind)
{
    // Two rows of square frames take 256 pixels and two rows of tall ones 512, together 768. More
    // stair frames would need a higher canvas.
    Canvas canvas(kSheetWidth, 768);
    for (int frame = 0; frame < kStairFrames; ++frame) {
        const int column = frame % kCellsPerRow, row = frame / kCellsPerRow;
        StairFrame(canvas, column * kCellSize, row * kCellSize, kCellSize, kCellSize, kind, frame);
        // Frame 10 is in column 2, row 1: its square picture is at (256, 128) and its tall one at
        // (256, 512).
        StairFrame(canvas, column * kCellSize, 256 + row * 2 * kCellSize, kCellSize, 2 * kCellSize, kind, frame);
    }
    return canvas;
}

std::vector<std::uint8_t> BuildItemBank(const kfapack::PackOptions& options)
{
    // The order here sets the entry numbers, so a new picture belongs at the end.
    return spritebank::BuildBank({{"items.png", DrawItemSheet().EncodePng()},
                                  {"stair_magic_square.png", DrawStairSheet(0).EncodePng()},
                                  {"stair_return.png", DrawStairSheet(1).EncodePng()}},
                                 options);
}

} // namespace itemsheet
