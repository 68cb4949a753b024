#include "dungeonpictures/ZonePictures.h"

#include "dungeonpictures/GaugePictures.h"

#include "spritebank/SpriteBank.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace dungeonpictures {
namespace {

using advpictures::Canvas;
using advpictures::Colour;
using advpictures::FromHsv;
using advpictures::Mix;

// Which sides of an autotile piece face the other kind (open), and which corner is notched.
enum : std::uint8_t { Top = 1, Right = 2, Bottom = 4, Left = 8 };
struct PieceLook {
    std::uint8_t open;
    std::uint8_t notch; // the corner (two sides) of an inner corner
};
// Pieces 0-7 are top quarters, 8-15 bottom quarters; see the layer's quarter rules.
constexpr PieceLook kPieces[16] = {
    {Top | Left, 0}, {Top, 0}, {Left, 0}, {0, 0}, {0, Top | Left}, {Top | Right, 0}, {Right, 0}, {0, Top | Right},
    {Left | Bottom, 0}, {Bottom, 0}, {Left, 0}, {0, 0}, {0, Bottom | Left}, {Right | Bottom, 0}, {Right, 0},
    {0, Bottom | Right},
};

struct Palette {
    Colour body, rim, face, floor, line;
};

Palette ZonePalette(std::int32_t dungeon, std::int32_t zone, bool water)
{
    const float hue = std::fmod(32.0f * static_cast<float>(dungeon) + 12.0f * static_cast<float>(zone), 360.0f);
    const float shade = 1.0f - 0.12f * static_cast<float>(zone);
    if (water)
        return {FromHsv(205, 0.65f, 0.75f * shade), {225, 245, 255, 255}, FromHsv(210, 0.7f, 0.45f * shade),
                FromHsv(hue, 0.2f, 0.55f * shade), FromHsv(200, 0.4f, 0.95f)};
    // Dark rock, a light rim where it meets the ground, and a pale floor: rooms and corridors
    // stand out from the walls at a glance.
    return {FromHsv(hue, 0.35f, 0.26f * shade), FromHsv(hue, 0.30f, 0.55f * shade), FromHsv(hue, 0.45f, 0.14f * shade),
            FromHsv(hue, 0.14f, 0.72f * shade), FromHsv(hue, 0.22f, 0.56f * shade)};
}

// One autotile piece in its rectangle: the body, a rim on every open side, a darker front face
// under an open bottom, and a small rim square in a notched corner.
void PaintPiece(Canvas& canvas, int x0, int y0, int w, int h, const PieceLook& look, const Palette& p, bool water)
{
    canvas.FillRect(x0, y0, x0 + w, y0 + h, p.body);
    if (!water) // a few courses of stone
        for (int y = y0 + 12; y < y0 + h; y += 16)
            canvas.FillRect(x0, y, x0 + w, y + 1, Mix(p.body, p.face, 0.5f));
    else
        for (int y = y0 + 10; y < y0 + h; y += 22)
            canvas.FillRect(x0 + 10 + (y % 3) * 8, y, x0 + 30 + (y % 3) * 8, y + 2, p.line);
    constexpr int kRim = 6, kFace = 26;
    if (look.open & Bottom && !water)
        canvas.FillVerticalGradient(x0, y0 + h - kFace, x0 + w, y0 + h, p.face, Mix(p.face, {0, 0, 0, 255}, 0.4f));
    if (look.open & Top)
        canvas.FillRect(x0, y0, x0 + w, y0 + kRim, p.rim);
    if (look.open & Bottom)
        canvas.FillRect(x0, y0 + h - (water ? kRim : kFace + kRim / 2), x0 + w, y0 + h - (water ? 0 : kFace), p.rim);
    if (look.open & Left)
        canvas.FillRect(x0, y0, x0 + kRim, y0 + h, p.rim);
    if (look.open & Right)
        canvas.FillRect(x0 + w - kRim, y0, x0 + w, y0 + h, p.rim);
    if (look.notch) {
        const int nx = look.notch & Left ? x0 : x0 + w - kRim;
        const int ny = look.notch & Top ? y0 : y0 + h - kRim;
        canvas.FillRect(nx, ny, nx + kRim, ny + kRim, p.rim);
    }
}

// Floor variant k: a flagstone a cell, with a variant's own mark. The joints run along the
// tile's edges only: the tile is one cell, and a joint through its middle would cut every cell
// in four, so that what stands on a cell would seem to stand between cells.
void PaintFloor(Canvas& canvas, int x0, int y0, int variant, const Palette& p)
{
    canvas.FillRect(x0, y0, x0 + 128, y0 + 128, p.floor);
    for (const int edge : {0, 127}) {
        canvas.FillRect(x0, y0 + edge, x0 + 128, y0 + edge + 1, p.line);
        canvas.FillRect(x0 + edge, y0, x0 + edge + 1, y0 + 128, p.line);
    }
    const Colour mark = Mix(p.floor, p.line, 0.6f);
    switch (variant) {
    case 1:
        canvas.FillEllipse(x0 + 34.0f, y0 + 90.0f, 6, 4, mark);
        break;
    case 2:
        for (int d = 0; d < 18; ++d)
            canvas.Put(x0 + 80 + d, y0 + 20 + d / 2, mark);
        break;
    case 3:
        canvas.FillEllipse(x0 + 96.0f, y0 + 96.0f, 10, 7, Mix(p.floor, {120, 160, 90, 255}, 0.5f));
        break;
    default:
        break;
    }
}

// A counter set in the wall: a wooden top with a bright edge and a bell, over a dark front,
// so that the player sees where to talk.
void PaintCounter(Canvas& canvas, int x0, int y0, const Palette& p)
{
    canvas.FillRect(x0, y0, x0 + 128, y0 + 128, p.face);
    canvas.FillRect(x0 + 6, y0 + 40, x0 + 122, y0 + 84, FromHsv(30, 0.65f, 0.62f));
    canvas.FillRect(x0 + 6, y0 + 40, x0 + 122, y0 + 48, FromHsv(38, 0.45f, 0.92f));
    canvas.FillVerticalGradient(x0 + 6, y0 + 84, x0 + 122, y0 + 124, FromHsv(25, 0.7f, 0.42f), FromHsv(25, 0.7f, 0.22f));
    canvas.FillEllipse(x0 + 64.0f, y0 + 34.0f, 12, 10, FromHsv(48, 0.8f, 0.95f));
    canvas.FillRect(x0 + 60, y0 + 20, x0 + 68, y0 + 26, FromHsv(48, 0.8f, 0.7f));
}

// A gate in the wall: two red posts and a lintel over the way out.
void PaintGate(Canvas& canvas, int x0, int y0, const Palette& p)
{
    PaintFloor(canvas, x0, y0, 0, p);
    const Colour red = FromHsv(5, 0.8f, 0.78f), dark = FromHsv(5, 0.8f, 0.4f);
    canvas.FillRect(x0 + 14, y0 + 18, x0 + 30, y0 + 128, red);
    canvas.FillRect(x0 + 98, y0 + 18, x0 + 114, y0 + 128, red);
    canvas.FillRect(x0 + 2, y0 + 6, x0 + 126, y0 + 20, red);
    canvas.FillRect(x0 + 2, y0 + 20, x0 + 126, y0 + 24, dark);
    canvas.FillRect(x0 + 10, y0 + 36, x0 + 118, y0 + 44, red);
}

// An autotile set: dry pieces 64 x 32 over 64 x 96, water pieces 64 x 96 over 64 x 32,
// floor variants in the second quarter. The layer draws a wall's pieces from one of three
// rows (0, 256 or 384), so the wall pieces are repeated there, the later rows with a few
// cracks and moss of their own.
Canvas Autotile(const Palette& p, bool water)
{
    Canvas canvas(512, 512);
    const int topHeight = water ? 96 : 32;
    for (const int row : {0, 256, 384}) {
        for (int piece = 0; piece < 16; ++piece) {
            const bool top = piece < 8;
            const int x0 = 64 * (piece % 8);
            const int y0 = row + (top ? 0 : topHeight);
            PaintPiece(canvas, x0, y0, 64, top ? topHeight : 128 - topHeight, kPieces[piece], p, water);
            if (row == 0 || water || top)
                continue;
            if (row == 256) // a crack
                for (int d = 0; d < 14; ++d)
                    canvas.Put(x0 + 20 + d, y0 + 18 + d / 2 + (d % 3), Mix(p.body, p.face, 0.8f));
            else // moss
                canvas.FillEllipse(x0 + 40.0f, y0 + 30.0f, 7, 4, Mix(p.body, {90, 140, 70, 255}, 0.5f));
        }
    }
    for (int variant = 0; variant < 4; ++variant)
        PaintFloor(canvas, 128 * variant, 128, variant, p);
    return canvas;
}

// A fixed layout's tileset: floors 0-3, carpets 4-5, a counter 6, a gate 7, walls 8-15,
// water 16-23, pillars 24-31.
Canvas FixedTiles(const Palette& p, const Palette& water)
{
    Canvas canvas(1024, 512);
    for (int tile = 0; tile < 32; ++tile) {
        const int x0 = 128 * (tile % 8), y0 = 128 * (tile / 8);
        switch (tile / 8) {
        case 0:
            PaintFloor(canvas, x0, y0, tile % 4, p);
            if (tile == 4 || tile == 5) // carpet
                canvas.FillRect(x0 + 16, y0 + 16, x0 + 112, y0 + 112, FromHsv(350, 0.6f, 0.5f + 0.05f * (tile % 4)));
            else if (tile == 6)
                PaintCounter(canvas, x0, y0, p);
            else if (tile == 7)
                PaintGate(canvas, x0, y0, p);
            break;
        case 1:
            PaintPiece(canvas, x0, y0, 128, 128, kPieces[tile % 8 == 0 ? 3 : 9], p, false);
            break;
        case 2:
            PaintPiece(canvas, x0, y0, 128, 128, kPieces[tile % 8 == 0 ? 3 : 1], water, true);
            break;
        default:
            PaintFloor(canvas, x0, y0, 0, p);
            canvas.FillEllipse(x0 + 64.0f, y0 + 64.0f, 30, 30, Mix(p.face, {0, 0, 0, 255}, 0.2f));
            canvas.FillEllipse(x0 + 60.0f, y0 + 58.0f, 24, 24, p.rim);
            break;
        }
    }
    return canvas;
}

} // namespace

Canvas DrawZoneTexture(std::int32_t dungeon, std::int32_t zone, std::int32_t texture)
{
    if (dungeon < 0 || dungeon >= kDungeonBanks || zone < 0 || zone >= kZonesPerBank || texture < 0 ||
        texture >= kZoneTextures)
        throw std::invalid_argument("no zone texture " + std::to_string(dungeon) + "/" + std::to_string(zone) + "/" +
                                    std::to_string(texture));
    const Palette dry = ZonePalette(dungeon, zone, false);
    const Palette wet = ZonePalette(dungeon, zone, true);
    switch (texture) {
    case 0:
        return Autotile(wet, true);
    case 1:
        return Autotile(dry, false);
    case 2:
        return FixedTiles(dry, wet);
    default: {
        Palette hedge = ZonePalette(dungeon, zone, false);
        hedge.body = FromHsv(110, 0.5f, 0.35f);
        hedge.rim = FromHsv(100, 0.45f, 0.65f);
        hedge.face = FromHsv(115, 0.55f, 0.2f);
        return Autotile(hedge, false);
    }
    }
}

Bytes BuildZoneBank(std::int32_t dungeon, const kfapack::PackOptions& options)
{
    std::vector<std::vector<spritebank::Picture>> zones;
    for (std::int32_t zone = 0; zone < kZonesPerBank; ++zone) {
        std::vector<spritebank::Picture> textures;
        for (std::int32_t texture = 0; texture < kZoneTextures; ++texture)
            textures.push_back({std::to_string(texture) + ".png", DrawZoneTexture(dungeon, zone, texture).EncodePng()});
        if (dungeon == kGaugeDungeon && zone == kGaugeZone) { // the boss Tenshi's arena
            textures.push_back({std::to_string(kGaugeCellTexture) + ".png", DrawGaugeCells().EncodePng()});
            textures.push_back({std::to_string(kGaugePictureTexture) + ".png", DrawGaugePicture().EncodePng()});
        }
        zones.push_back(std::move(textures));
    }
    return spritebank::BuildNestedBank(zones, options);
}

} // namespace dungeonpictures
