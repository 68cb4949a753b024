/*
 * Paints the alarm overlay straight onto a canvas that other pictures share. The tint's ground is
 * computed pixel by pixel; plates, stripe and emblem are then laid where the PandaemoniumRegions
 * table puts them, so moving a region there moves its picture here. The canvas size is checked
 * before the first pixel, so a rejected canvas stays unchanged.
 */
#include "dungeoncommon/AlarmOverlay.h"

#include "game/presentation/PandaemoniumRegions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace dungeoncommon {
namespace {

using advpictures::Canvas;
using advpictures::Colour;

void Plate(Canvas& canvas, const PandaemoniumRegion& region, const char* text, Colour ground)
{
    // The frame and then the label overdraw the filled ground, so the order of the three calls
    // matters.
    const int x0 = region.x, y0 = region.y, x1 = region.x + region.width, y1 = region.y + region.height;
    canvas.FillRect(x0, y0, x1, y1, ground);
    canvas.FrameRect(x0, y0, x1, y1, 2, {255, 230, 120, 255});
    canvas.LabelCentred((x0 + x1) / 2, (y0 + y1) / 2, 3, text, {255, 255, 255, 255});
}

} // namespace

void PaintAlarmOverlay(Canvas& canvas)
{
    if (canvas.Width() < 768 || canvas.Height() < 512)
        throw std::invalid_argument("the alarm overlay needs a texture of at least 768 x 512");
    // The tint's ground: a deep red, brighter towards the middle, so the pulse reads as a glow.
    for (int y = kTintTop; y < kTintBottom; ++y)
        for (int x = kTintLeft; x < kTintRight; ++x) {
            // Scaled so that the point 128 right of and 72 below the tint's corner is (0, 0) and
            // the corner itself is (-1, -1).
            const float dx = (static_cast<float>(x - kTintLeft) - 128) / 128;
            const float dy = (static_cast<float>(y - kTintTop) - 72) / 72;
            // The corner's distance of 1.41 is capped at 1, which holds alpha to 140 at most; the
            // centre gets 40.
            const float edge = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            canvas.Put(x, y, {200, 0, 20, static_cast<std::uint8_t>(40 + 100 * edge)});
        }
    Plate(canvas, PandaemoniumRegions[RegionWarning], "WARNING", {150, 10, 10, 240});
    Plate(canvas, PandaemoniumRegions[RegionHouse], "MONSTER HOUSE", {110, 20, 90, 240});
    Plate(canvas, PandaemoniumRegions[RegionTrap], "ALARM TRAP", {150, 70, 0, 240});
    const PandaemoniumRegion& stripe = PandaemoniumRegions[RegionStripe];
    // One bar 8 wide every 16 pixels: a stripe 64 wide would get them at offsets 8, 24, 40 and 56,
    // the last ending at 64.
    for (int x = stripe.x + 8; x < stripe.x + stripe.width; x += 16) // slanted left: start inside
        canvas.FillTrapezoid(stripe.y, stripe.y + stripe.height, static_cast<float>(x), static_cast<float>(x + 8),
                             static_cast<float>(x - 8), static_cast<float>(x), {250, 210, 40, 255});
    const PandaemoniumRegion& emblem = PandaemoniumRegions[RegionEmblem];
    const float cx = static_cast<float>(emblem.x + emblem.pivotX), cy = static_cast<float>(emblem.y + emblem.pivotY);
    canvas.FillEllipse(cx, cy, 46, 46, {250, 210, 40, 255});
    canvas.FillEllipse(cx, cy, 38, 38, {170, 10, 10, 255});
    // The two white bars form an exclamation mark, with 7 pixels between stem and dot.
    canvas.FillRect(static_cast<int>(cx) - 5, static_cast<int>(cy) - 26, static_cast<int>(cx) + 5,
                    static_cast<int>(cy) + 8, {255, 255, 255, 255});
    canvas.FillRect(static_cast<int>(cx) - 5, static_cast<int>(cy) + 15, static_cast<int>(cx) + 5,
                    static_cast<int>(cy) + 25, {255, 255, 255, 255});
}

} // namespace dungeoncommon
