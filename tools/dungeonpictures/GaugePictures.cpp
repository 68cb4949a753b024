#include "dungeonpictures/GaugePictures.h"

#include <algorithm>
#include <cmath>

namespace dungeonpictures {
namespace {

using advpictures::Canvas;
using advpictures::Colour;
using advpictures::FromHsv;
using advpictures::Mix;

constexpr int kCell = 170;
constexpr int kPerRow = 6;
constexpr Colour kStone{118, 108, 96, 255}, kStoneLight{168, 158, 140, 255}, kStoneDark{72, 64, 58, 255};
constexpr Colour kRope{236, 226, 200, 255}, kRopeRed{200, 40, 40, 255}, kPaper{250, 250, 250, 255};

// A keystone standing with its bottom centre at (cx, bottom): a pointed pillar with a rope
// round its waist and a paper streamer.
void Keystone(Canvas& canvas, float cx, int bottom, float half, int height)
{
    const int top = bottom - height;
    canvas.FillTrapezoid(top, top + height / 4, cx - 4, cx + 4, cx - half, cx + half, kStoneLight);
    canvas.FillTrapezoid(top + height / 4, bottom, cx - half, cx + half, cx - half * 0.8f, cx + half * 0.8f, kStone);
    canvas.FillRect(static_cast<int>(cx + half * 0.35f), top + height / 4, static_cast<int>(cx + half * 0.8f), bottom,
                    kStoneDark);
    const int rope = top + height / 2;
    canvas.FillRect(static_cast<int>(cx - half), rope - 4, static_cast<int>(cx + half), rope + 4, kRope);
    canvas.FillRect(static_cast<int>(cx - 3), rope + 4, static_cast<int>(cx + 3), rope + 22, kPaper);
}

// One slot cell: the keystone, a glow behind it whose size and colour tell the animation.
void SlotCell(Canvas& canvas, int cell)
{
    const int x0 = (cell % kPerRow) * kCell, y0 = (cell / kPerRow) * kCell;
    const float cx = static_cast<float>(x0) + kCell / 2.0f;
    const int bottom = y0 + kCell - 8;
    Colour glow{0, 0, 0, 0};
    float radius = 0;
    if (cell < 12) { // idle: a faint light circling the stone
        const float angle = static_cast<float>(cell) / 12.0f * 6.2831853f;
        canvas.FillEllipse(cx + std::cos(angle) * 42, static_cast<float>(bottom) - 60 + std::sin(angle) * 18, 7, 7,
                           FromHsv(50, 0.5f, 1.0f));
    } else if (cell < 19) { // charging: a yellow glow swelling
        radius = 20.0f + 8.0f * static_cast<float>(cell - 12);
        glow = Mix(FromHsv(55, 0.9f, 1.0f), {255, 255, 255, 255}, 0.1f * static_cast<float>(cell - 12));
    } else if (cell < 21) { // charged: a bright white-gold burst, flickering
        radius = cell == 19 ? 76.0f : 70.0f;
        glow = cell == 19 ? Colour{255, 250, 210, 255} : Colour{255, 232, 120, 255};
    } else { // released: the light fading out
        radius = cell == 21 ? 56.0f : 30.0f;
        glow = cell == 21 ? Colour{200, 220, 255, 255} : Colour{150, 170, 210, 255};
    }
    if (radius > 0)
        canvas.FillEllipse(cx, static_cast<float>(bottom) - 55, radius, radius * 0.9f, glow);
    Keystone(canvas, cx, bottom, 26, 110);
    if (cell >= 19 && cell < 21) // sparks of the charged stone
        for (int s = 0; s < 6; ++s) {
            const float angle = static_cast<float>(s + cell) * 1.047f;
            canvas.FillEllipse(cx + std::cos(angle) * 62, static_cast<float>(bottom) - 55 + std::sin(angle) * 50, 5, 5,
                               {255, 255, 255, 255});
        }
}

} // namespace

Canvas DrawGaugeCells()
{
    Canvas canvas(1024, 1024);
    for (int cell = 0; cell < 23; ++cell)
        SlotCell(canvas, cell);
    return canvas;
}

Canvas DrawGaugePicture()
{
    Canvas canvas(1024, 1024);
    // Part 0 (0, 0)-(213, 629): a pillar of light rising above her, fading upward.
    for (int y = 0; y < 629; ++y) {
        const float t = static_cast<float>(y) / 629.0f;
        const float half = 30.0f + 60.0f * t;
        const Colour c = Mix({255, 250, 220, 20}, {255, 236, 150, 150}, t);
        canvas.FillRect(static_cast<int>(106.5f - half), y, static_cast<int>(106.5f + half), y + 1, c);
    }
    // Parts 1 and 2 (0, 629)-(80, 748): a tassel hanging from its top right corner (the left
    // one; the right one is the same drawn mirrored).
    canvas.FillRect(60, 629, 76, 660, kRopeRed);
    canvas.FillEllipse(68, 666, 12, 10, kRopeRed);
    for (int strand = 0; strand < 5; ++strand)
        canvas.FillRect(56 + strand * 5, 672, 59 + strand * 5, 744 - strand * 4, Mix(kRopeRed, kPaper, 0.15f * strand));
    canvas.FillRect(4, 640, 40, 700, kPaper);
    // Part 3 (213, 0)-(987, 401): the great keystone she stands on, its top just under her feet.
    // Half see-through, so that the floor and whoever stands on it show through the stone.
    const float cx = 600;
    const auto faded = [](Colour c) { return Colour{c.r, c.g, c.b, 120}; };
    canvas.FillEllipse(cx, 40, 380, 36, faded(kStoneLight));
    canvas.FillTrapezoid(40, 300, cx - 380, cx + 380, cx - 250, cx + 250, faded(kStone));
    canvas.FillTrapezoid(300, 398, cx - 250, cx + 250, cx - 60, cx + 60, faded(kStoneDark));
    canvas.FillRect(static_cast<int>(cx - 372), 96, static_cast<int>(cx + 372), 116, kRope);
    for (int tag = 0; tag < 7; ++tag) {
        const int x = static_cast<int>(cx) - 300 + tag * 100;
        canvas.FillRect(x - 8, 116, x + 8, 160, kPaper);
        canvas.FillRect(x - 8, 160, x + 8, 168, kRopeRed);
    }
    // Part 4 (213, 401)-(627, 840): an aurora halo round her, rings of the barrier's colours.
    const float hx = 420, hy = 401 + 196;
    for (int ring = 0; ring < 6; ++ring) {
        const float r = 200.0f - static_cast<float>(ring) * 22.0f;
        Colour c = FromHsv(static_cast<float>(ring) * 55.0f, 0.55f, 1.0f);
        c.a = static_cast<std::uint8_t>(70 + ring * 10);
        canvas.FillEllipse(hx, hy, r, r * 0.96f, c);
    }
    canvas.FillEllipse(hx, hy, 80, 78, {0, 0, 0, 0});
    // The slots' base (627, 401)-(797, 571): a small floating rock.
    canvas.FillEllipse(712, 486, 44, 14, kStoneLight);
    canvas.FillTrapezoid(486, 526, 668, 756, 698, 726, kStone);
    canvas.FillEllipse(712, 546, 22, 6, {255, 236, 150, 200});
    return canvas;
}

} // namespace dungeonpictures
