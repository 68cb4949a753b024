/*
 * Draws looping screen-effect animations as sheets of equal cells and packs them into a bank.
 * DrawSheet walks the frames, works out each cell's corner and a phase from 0 up to but not
 * including 1, paints the haze and then lays bubbles or bands over it. The painters keep no state:
 * a frame depends on its phase alone, and each motion completes whole cycles over the phase, which
 * is what makes the last frame lead back into the first. BuildPoisonEffectBank encodes the sheets
 * in animation order.
 */
#include "poisoneffect/PoisonEffect.h"

#include "dungeon/run/DungeonEffectLayout.h"
#include "spritebank/SpriteBank.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace poisoneffect {
namespace {

using advpictures::Canvas;
using advpictures::Colour;
using namespace DungeonEffectLayout;

constexpr float kPi = 3.14159265f;

struct Haze {
    Colour deep;  // at the very edge
    Colour light; // where the haze begins
};

// Indexed by animation number. The light colours have an alpha of 0 and the deep ones 200, so the
// haze fades in from nothing instead of starting at a hard rim.
constexpr Haze kHazes[kAnimationsPerBank] = {
    {{70, 10, 95, 200}, {150, 60, 190, 0}},
    {{20, 70, 25, 200}, {90, 170, 70, 0}},
};

// Eases from 0 to 1 between the two edges with a flat slope at both ends, and clamps outside them.
// Halfway gives 0.25 * (3 - 1) = 0.5. The edges must differ, because their difference is the
// divisor.
float SmoothStep(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The haze of one frame: clear in the middle, thick at the edges, its rim swaying with `phase`
// (0..1 over the loop) so the frames breathe.
void PaintVignette(Canvas& canvas, int left, int top, const Haze& haze, float phase)
{
    const float cx = kCellWidth / 2.0f, cy = kCellHeight / 2.0f;
    for (int y = 0; y < kCellHeight; ++y)
        for (int x = 0; x < kCellWidth; ++x) {
            // Each axis is scaled by its own half size, so the haze follows an ellipse fitted to
            // the cell: the distance is 1 at the middle of a side and about 1.41 in a corner.
            const float dx = (static_cast<float>(x) - cx) / cx, dy = (static_cast<float>(y) - cy) / cy;
            const float angle = std::atan2(dy, dx);
            // The angle's factor must be a whole number: atan2 jumps by a full turn at the left
            // side, and five whole turns of the sine hide that seam. The phase adds one turn per
            // loop.
            const float sway = 0.06f * std::sin(angle * 5 + phase * 2 * kPi);
            // The rim moves between 0.49 and 0.61. Without sway, the middle of a side gives (1 -
            // 0.55) / 0.7 = 0.64, eased to about 0.71, while corners lie beyond 1.25 and get the
            // full deep colour.
            const float t = SmoothStep(0.55f + sway, 1.25f, std::sqrt(dx * dx + dy * dy));
            if (t > 0)
                canvas.Put(left + x, top + y, advpictures::Mix(haze.light, haze.deep, t));
        }
}

// Bubbles rising from the bottom edge: each climbs a quarter of its path per frame and starts
// again, so the loop closes.
void PaintBubbles(Canvas& canvas, int left, int top, float phase)
{
    // Positions and sizes are in pixels of a cell; rise is the height climbed in one loop, and
    // offset is the share of the loop by which the bubble is ahead.
    struct Bubble {
        float x, radius, rise, offset;
    };
    constexpr Bubble kBubbles[] = {
        {22, 7, 60, 0.0f},   {58, 5, 44, 0.5f},    {96, 9, 52, 0.25f}, {140, 6, 40, 0.75f},
        {184, 8, 56, 0.1f},  {226, 5, 46, 0.6f},   {262, 7, 58, 0.35f}, {298, 6, 42, 0.85f},
        {10, 4, 110, 0.45f}, {310, 4, 120, 0.15f},
    };
    for (const Bubble& bubble : kBubbles) {
        // Wraps the bubble's progress into 0..1: phase 0.75 with offset 0.5 gives 0.25, a bubble
        // that has already started again from the bottom.
        const float along = std::fmod(phase + bubble.offset, 1.0f);
        // One whole sine period per climb brings the bubble back to its own column by the time it
        // restarts.
        const float cx = static_cast<float>(left) + bubble.x + 4 * std::sin(along * 2 * kPi);
        const float cy = static_cast<float>(top + kCellHeight) - along * bubble.rise;
        const float radius = bubble.radius * (0.7f + 0.3f * along);
        // Fades from 220 at the bottom edge towards 88 at the top of the climb, while the radius
        // grows from 70% to full.
        const auto alpha = static_cast<std::uint8_t>(220 * (1 - along * 0.6f));
        // Order matters: the darker core covers the middle of the pale disc and leaves a ring, and
        // the highlight goes on last, up and to the left.
        canvas.FillEllipse(cx, cy, radius, radius, {200, 120, 230, alpha});
        canvas.FillEllipse(cx, cy, radius * 0.65f, radius * 0.65f, {110, 30, 140, alpha});
        canvas.FillEllipse(cx - radius * 0.35f, cy - radius * 0.35f, radius * 0.25f, radius * 0.25f,
                           {255, 235, 255, alpha});
    }
}

// Bands of miasma rolling along the top and bottom edges, shifted by a quarter wave per frame.
void PaintBands(Canvas& canvas, int left, int top, float phase)
{
    for (int x = 0; x < kCellWidth; ++x) {
        const float u = static_cast<float>(x) / kCellWidth;
        // Three whole waves span the cell, so its left and right sides meet in the same place of
        // the wave; the phase moves the pattern by one wave per loop.
        const float wave = std::sin((u * 3 + phase) * 2 * kPi);
        // The depth ranges from 8 to 28 rows, so the division by it below cannot meet zero.
        const int depth = 18 + static_cast<int>(std::lround(10 * wave));
        for (int y = 0; y < depth; ++y) {
            // Strongest at the screen edge and fading inwards: at depth 18, row 0 has alpha 170
            // and row 9 has 85.
            const auto alpha = static_cast<std::uint8_t>(170 * (1 - static_cast<float>(y) / static_cast<float>(depth)));
            canvas.Put(left + x, top + y, {60, 150, 50, alpha});
            canvas.Put(left + x, top + kCellHeight - 1 - y, {60, 150, 50, alpha});
        }
        // A lighter crest above the lower band.
        canvas.Put(left + x, top + kCellHeight - depth - 1, {170, 230, 120, 160});
        canvas.Put(left + x, top + depth, {170, 230, 120, 160});
    }
}

} // namespace

Canvas DrawSheet(std::int32_t animation)
{
    if (animation < 0 || animation >= kAnimationsPerBank)
        throw std::out_of_range("the screen-effect bank has no animation " + std::to_string(animation));
    // Rounds up so a partly filled last row still gets its space: 5 frames in rows of 2 would need
    // (5 + 1) / 2 = 3 rows.
    const int rows = (kFrames + kCellsPerRow - 1) / kCellsPerRow;
    Canvas canvas(kCellWidth * kCellsPerRow, kCellHeight * rows);
    for (int frame = 0; frame < kFrames; ++frame) {
        // Frames run from left to right, then down.
        const int left = (frame % kCellsPerRow) * kCellWidth;
        const int top = (frame / kCellsPerRow) * kCellHeight;
        const float phase = static_cast<float>(frame) / kFrames;
        PaintVignette(canvas, left, top, kHazes[animation], phase);
        // The overlay follows the haze so it lies on top. Any animation other than 0 gets the
        // bands, so a third one would need its own branch and its own entry in kHazes.
        if (animation == 0)
            PaintBubbles(canvas, left, top, phase);
        else
            PaintBands(canvas, left, top, phase);
    }
    return canvas;
}

Bytes BuildPoisonEffectBank(const kfapack::PackOptions& options)
{
    std::vector<spritebank::Picture> pictures;
    for (std::int32_t animation = 0; animation < kAnimationsPerBank; ++animation) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d.png", static_cast<int>(animation));
        pictures.push_back({name, DrawSheet(animation).EncodePng()});
    }
    return spritebank::BuildBank(pictures, options);
}

} // namespace poisoneffect
