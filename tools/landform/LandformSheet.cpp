/*
 * Paints a fixed set of sprite sheets in code and packs them as PNG pictures into one bank. A
 * table row gives a texture's sheet size, frame size, frame count, label, hue and shape;
 * DrawTexture looks up the row and has DrawFrame paint one cell per frame, and BuildLandformBank
 * encodes the sheets in table order. A row's position is the texture's number. No state is kept
 * between calls, so the same table gives the same pictures.
 */
#include "landform/LandformSheet.h"

#include "spritebank/SpriteBank.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace landformsheet {
namespace {

using advpictures::Canvas;
using advpictures::Colour;

constexpr Colour kInk{24, 24, 32, 255};
constexpr float kPi = 3.14159265f;

// TextureLayout::shape stores these as plain ints and the header lists them by number, so keep the
// order. A new shape also needs a case in DrawFrame; without one its frames show the marker and
// label alone.
enum Shape { Pool, Flame, Pillar, Box, Paper, Swirl, Mound, Blank };

// Frames are 128 wide throughout. The sheet must have room for the frames: BAMBOO has 1024 / 128 =
// 8 columns and 1024 / 256 = 4 rows, just enough for its 32.
TextureLayout Sheet(int w, int h, int frames, const char* label, float hue, int shape, int frameHeight = 128)
{
    return {w, h, 128, frameHeight, frames, label, hue, shape};
}

// Keep the row count equal to kTextureCount: std::array fills absent rows with default layouts
// without complaint. A sheet may have spare cells, as SMITH does with 52 frames in 64 cells; those
// stay unpainted.
const std::array<TextureLayout, kTextureCount> kLayouts{
    Sheet(1024, 1024, 32, "BAMBOO", 110, Pillar, 256), // 0
    Sheet(128, 128, 1, "SHOOT", 90, Mound),            // 1
    Sheet(128, 128, 1, "SPROUT", 80, Mound),           // 2
    Sheet(1024, 1024, 52, "SMITH", 20, Box),           // 3
    Sheet(1024, 1024, 64, "BOG", 35, Pool),            // 4
    Sheet(1024, 512, 32, "SUKIMA", 290, Swirl),        // 5
    Sheet(128, 128, 1, "RED/WHT", 0, Box),             // 6
    Sheet(128, 128, 1, "BASKET", 40, Box),             // 7
    Sheet(128, 128, 1, "RARE", 200, Box),              // 8
    Sheet(512, 512, 16, "DEPOSIT", 50, Mound),         // 9
    Sheet(512, 512, 15, "FIRE", 15, Flame),            // 10
    Sheet(512, 512, 16, "FLOWERS", 320, Pool),         // 11
    Sheet(1024, 1024, 64, "FOUNTAIN", 190, Pool),      // 12
    Sheet(1024, 512, 32, "ICICLE", 185, Pillar),       // 13
    Sheet(1024, 1024, 52, "METAL", 220, Box),          // 14
    Sheet(128, 128, 1, "MAGIC", 270, Box),             // 15
    Sheet(128, 128, 1, "PILLAR", 30, Pillar),          // 16
    Sheet(128, 128, 1, "KUN", 60, Box),                // 17
    Sheet(1024, 1024, 64, "REST", 140, Pool),          // 18
    Sheet(128, 128, 1, "-", 0, Blank),                 // 19
    Sheet(512, 512, 16, "BARRIER", 55, Paper),         // 20
    Sheet(128, 128, 1, "SHRINE", 350, Box),            // 21
    Sheet(128, 128, 1, "KEN", 240, Box),               // 22
    Sheet(128, 128, 1, "-", 0, Blank),                 // 23
    Sheet(512, 512, 16, "TAG", 45, Paper),             // 24
    Sheet(128, 128, 1, "TRAP", 0, Mound),              // 25
    Sheet(512, 512, 16, "GUST", 170, Swirl),           // 26
    Sheet(1024, 1024, 64, "UPDRAFT", 160, Swirl),      // 27
    Sheet(1024, 1024, 64, "POISON", 280, Pool),        // 28
};

void DrawFrame(Canvas& c, const TextureLayout& layout, int x0, int y0, int frame)
{
    // The phase stops one step short of 1, so the last frame leads back into frame 0. With 16
    // frames, frame 4 has phase 0.25 and pulse 1, frame 12 has phase 0.75 and pulse 0. A single
    // picture gets phase 0 and pulse 0.5.
    const float phase = layout.frames > 1 ? static_cast<float>(frame) / static_cast<float>(layout.frames) : 0.0f;
    const float pulse = 0.5f + 0.5f * std::sin(phase * 2 * kPi);
    const Colour main = advpictures::FromHsv(layout.hue, 0.65f, 0.55f + 0.3f * pulse);
    const Colour light = advpictures::FromHsv(layout.hue, 0.35f, 0.95f);
    const float cx = static_cast<float>(x0) + layout.frameWidth / 2.0f;
    const float cy = static_cast<float>(y0) + layout.frameHeight / 2.0f;
    switch (layout.shape) {
    case Pool:
        // The ink goes down first and the colour over it, 3 pixels smaller on each side, which
        // leaves a dark rim. The other shapes build their outlines the same way.
        c.FillEllipse(cx, cy, 58, 44, kInk);
        c.FillEllipse(cx, cy, 55, 41, main);
        c.FillEllipse(cx - 14, cy - 10, 14 + 6 * pulse, 8, light);
        break;
    case Flame:
        c.FillEllipse(cx, cy + 20, 34, 26, kInk);
        c.FillEllipse(cx, cy + 20, 31, 23, main);
        // The tip moves between 40 and 50 pixels above the centre with the pulse, while the base
        // stays put.
        c.FillTrapezoid(static_cast<int>(cy - 40 - 10 * pulse), static_cast<int>(cy + 20), cx - 4, cx + 4, cx - 28, cx + 28,
                        main);
        c.FillEllipse(cx, cy + 14, 14, 12, light);
        break;
    case Pillar:
        c.FillRect(static_cast<int>(cx) - 19, y0 + 8, static_cast<int>(cx) + 19, y0 + layout.frameHeight - 8, kInk);
        c.FillRect(static_cast<int>(cx) - 16, y0 + 11, static_cast<int>(cx) + 16, y0 + layout.frameHeight - 11, main);
        // The bands follow the frame height: a 128 high frame gets three, at 30, 66 and 102, and a
        // 256 high one gets six.
        for (int band = y0 + 30; band < y0 + layout.frameHeight - 20; band += 36)
            c.FillRect(static_cast<int>(cx) - 16, band, static_cast<int>(cx) + 16, band + 3, light);
        break;
    case Box:
        c.FillRect(static_cast<int>(cx) - 40, static_cast<int>(cy) - 30, static_cast<int>(cx) + 40,
                   static_cast<int>(cy) + 34, kInk);
        c.FillRect(static_cast<int>(cx) - 37, static_cast<int>(cy) - 27, static_cast<int>(cx) + 37,
                   static_cast<int>(cy) + 31, main);
        c.FillRect(static_cast<int>(cx) - 37, static_cast<int>(cy) - 8, static_cast<int>(cx) + 37,
                   static_cast<int>(cy) - 4, light);
        break;
    case Paper:
        c.FillRect(static_cast<int>(cx) - 22, static_cast<int>(cy) - 38, static_cast<int>(cx) + 22,
                   static_cast<int>(cy) + 38, kInk);
        c.FillRect(static_cast<int>(cx) - 19, static_cast<int>(cy) - 35, static_cast<int>(cx) + 19,
                   static_cast<int>(cy) + 35, Colour{245, 240, 220, 255});
        c.FillEllipse(cx, cy, 10 + 4 * pulse, 10 + 4 * pulse, main);
        break;
    case Swirl:
        // Six blobs sit 60 degrees apart and make one full turn over the animation. The light one
        // breaks the symmetry; without it a sixth of a turn would look like no turn at all.
        for (int i = 0; i < 6; ++i) {
            const float a = phase * 2 * kPi + static_cast<float>(i) * kPi / 3;
            c.FillEllipse(cx + 34 * std::cos(a), cy + 26 * std::sin(a), 12, 12, kInk);
            c.FillEllipse(cx + 34 * std::cos(a), cy + 26 * std::sin(a), 9, 9, i == 0 ? light : main);
        }
        break;
    case Mound:
        c.FillEllipse(cx, cy + 16, 44, 24, kInk);
        c.FillEllipse(cx, cy + 16, 41, 21, main);
        c.FillEllipse(cx, cy + 4, 18, 18, light);
        break;
    default:
        break;
    }
    if (layout.shape == Blank)
        return;
    // A marker that walks round the frame, so each frame of an animation is told apart.
    const float a = phase * 2 * kPi;
    // The vertical radius grows with the frame height, 54 for 128 and 108 for 256, so the marker
    // stays inside its own cell and does not spill into a neighbour.
    c.FillEllipse(cx + 54 * std::cos(a), cy + 54 * std::sin(a) * layout.frameHeight / 128.0f, 4, 4, light);
    c.LabelCentred(static_cast<int>(cx), y0 + layout.frameHeight - 14, 1, layout.label, Colour{255, 255, 255, 255});
}

} // namespace

// A number outside the table throws std::out_of_range; a negative one does too, since the cast
// turns it into a huge index.
const TextureLayout& Layout(int texture) { return kLayouts.at(static_cast<std::size_t>(texture)); }

Canvas DrawTexture(int texture)
{
    const TextureLayout& layout = Layout(texture);
    Canvas canvas(layout.width, layout.height);
    const int columns = layout.width / layout.frameWidth;
    // Cells fill row by row: with 8 columns, frame 10 of a 128 high sheet starts at x = 256, y =
    // 128.
    for (int frame = 0; frame < layout.frames; ++frame)
        DrawFrame(canvas, layout, layout.frameWidth * (frame % columns), layout.frameHeight * (frame / columns), frame);
    return canvas;
}

std::vector<std::uint8_t> BuildLandformBank(const kfapack::PackOptions& options)
{
    std::vector<spritebank::Picture> pictures;
    // Pictures are pushed in texture order, so a picture's place in the list equals its texture
    // number.
    for (int texture = 0; texture < kTextureCount; ++texture) {
        char name[32];
        std::snprintf(name, sizeof name, "landform%02d.png", texture);
        pictures.push_back({name, DrawTexture(texture).EncodePng()});
    }
    return spritebank::BuildBank(pictures, options);
}

} // namespace landformsheet
