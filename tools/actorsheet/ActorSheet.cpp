#include "actorsheet/ActorSheet.h"

#include "spritebank/SpriteBank.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace actorsheet {
namespace {

// Letters and digits on a 3 x 5 grid, one row per element, bit 2 the left column.
struct Glyph {
    char c;
    std::uint8_t rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'C', {7, 4, 4, 4, 7}}, {'G', {7, 4, 5, 5, 7}},
    {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'R', {6, 5, 6, 5, 5}},
    {'S', {7, 4, 7, 1, 7}}, {'U', {5, 5, 5, 5, 7}}, {'W', {5, 5, 7, 7, 5}}, {'Y', {5, 5, 2, 2, 2}},
    {'I', {7, 2, 2, 2, 7}}, {'D', {6, 5, 5, 5, 6}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
};

const std::uint8_t* GlyphRows(char c)
{
    for (const Glyph& glyph : kGlyphs)
        if (glyph.c == c)
            return glyph.rows;
    return kGlyphs[0].rows;
}

struct Canvas {
    std::int32_t width, height;
    Bytes pixels;

    void Put(std::int32_t x, std::int32_t y, const std::uint8_t (&rgba)[4])
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        std::copy(rgba, rgba + 4, &pixels[(static_cast<std::size_t>(y) * width + x) * 4]);
    }
    void Fill(std::int32_t left, std::int32_t top, std::int32_t w, std::int32_t h, const std::uint8_t (&rgba)[4])
    {
        for (std::int32_t y = top; y < top + h; ++y)
            for (std::int32_t x = left; x < left + w; ++x)
                Put(x, y, rgba);
    }
};

void DrawText(Canvas& canvas, std::int32_t left, std::int32_t top, const std::string& text, std::int32_t scale,
              const std::uint8_t (&ink)[4])
{
    constexpr std::uint8_t kOutline[4] = {16, 16, 24, 255};
    for (int pass = 0; pass < 2; ++pass) {
        const std::int32_t grow = pass == 0 ? std::max(1, scale / 4) : 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::uint8_t* rows = GlyphRows(text[i]);
            const std::int32_t x0 = left + static_cast<std::int32_t>(i) * 4 * scale;
            for (std::int32_t row = 0; row < 5; ++row)
                for (std::int32_t column = 0; column < 3; ++column)
                    if (rows[row] & (4 >> column))
                        canvas.Fill(x0 + column * scale - grow, top + row * scale - grow, scale + 2 * grow,
                                    scale + 2 * grow, pass == 0 ? kOutline : ink);
        }
    }
}

// Unit steps of the eight facings, clockwise from north.
constexpr float kStep[8][2] = {{0, -1}, {0.7f, -0.7f}, {1, 0}, {0.7f, 0.7f}, {0, 1}, {-0.7f, 0.7f}, {-1, 0}, {-0.7f, -0.7f}};

/// Where a picture lies in its row's strip and how far a strike has stretched (0..1).
struct Pose {
    std::int32_t facing;
    float reach;
    bool asleep;
};

Pose PoseOf(std::int32_t picture)
{
    Pose pose{FacingOfPicture(picture), 0.0f, picture >= 136 && picture < 144};
    const bool strike = (picture >= 64 && picture < 128) || (picture >= 144 && picture < 208);
    if (strike)
        pose.reach = static_cast<float>(picture % 8) / 7.0f;
    return pose;
}

bool InShape(std::int32_t shape, float dx, float dy, float size)
{
    switch (shape) {
    case 1: return std::abs(dx) <= size && std::abs(dy) <= size;
    case 2: return std::abs(dx) + std::abs(dy) <= size * 1.3f;
    default: return dx * dx + dy * dy <= size * size;
    }
}

void DrawPicture(Canvas& canvas, const ActorKind& kind, std::int32_t picture, std::int32_t cell)
{
    std::uint8_t rgb[3];
    KindColour(kind.entry, rgb);
    const std::int32_t left = (cell % kCellsPerRow) * kCellSize;
    const std::int32_t top = (cell / kCellsPerRow) * kCellSize;
    const Pose pose = PoseOf(picture);
    const std::uint8_t body[4] = {rgb[0], rgb[1], rgb[2], 255};
    const std::uint8_t edge[4] = {static_cast<std::uint8_t>(rgb[0] / 2), static_cast<std::uint8_t>(rgb[1] / 2),
                                  static_cast<std::uint8_t>(rgb[2] / 2), 255};
    const float cx = left + kCellSize * 0.5f;
    const float cy = top + kCellSize * (pose.asleep ? 0.72f : 0.58f);
    const float size = kCellSize * 0.30f;
    const float stretchX = pose.facing >= 0 ? kStep[pose.facing][0] * pose.reach * 18 : 0;
    const float stretchY = pose.facing >= 0 ? kStep[pose.facing][1] * pose.reach * 18 : 0;
    for (std::int32_t y = top; y < top + kCellSize; ++y)
        for (std::int32_t x = left; x < left + kCellSize; ++x) {
            float dx = x - cx - stretchX, dy = y - cy - stretchY;
            if (pose.asleep)
                dy *= 2.2f; // lying flat
            if (InShape(kind.shape, dx, dy, size))
                canvas.Put(x, y, InShape(kind.shape, dx, dy, size - 4) ? body : edge);
        }
    // The facing: an arrow head from the body's centre.
    if (pose.facing >= 0) {
        const std::uint8_t arrow[4] = {250, 250, 250, 255};
        for (std::int32_t i = 0; i < 40; ++i) {
            const float t = size * 0.4f + static_cast<float>(i);
            const std::int32_t x = static_cast<std::int32_t>(cx + stretchX + kStep[pose.facing][0] * t);
            const std::int32_t y = static_cast<std::int32_t>(cy + stretchY + kStep[pose.facing][1] * t);
            canvas.Fill(x - 4, y - 4, 8, 8, arrow);
        }
    }
    const std::uint8_t white[4] = {255, 255, 255, 255};
    DrawText(canvas, static_cast<std::int32_t>(cx) - 11, static_cast<std::int32_t>(cy) - 20, std::string(1, kind.letter),
             8, white);
}

} // namespace

const std::vector<ActorKind>& BankKinds()
{
    static const std::vector<ActorKind> kinds = {
        {0, 'D', 0},   {1, 'A', 1},   {5, 'B', 2},   {11, 'C', 0},  {27, 'G', 1},  {45, 'K', 2},  {47, 'K', 0},  {68, 'L', 2},
        {76, 'R', 1},  {96, 'M', 2},  {117, 'R', 0}, {125, 'R', 2}, {131, 'S', 0}, {148, 'S', 1},
        {161, 'U', 2}, {163, 'W', 1}, {178, 'Y', 0},
    };
    return kinds;
}

void KindColour(std::int32_t entry, std::uint8_t (&rgb)[3])
{
    // Hues spread by the golden angle, bright and saturated.
    const float hue = std::fmod(static_cast<float>(entry) * 137.508f, 360.0f) / 60.0f;
    const float x = 1.0f - std::abs(std::fmod(hue, 2.0f) - 1.0f);
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
    case 0: r = 1, g = x; break;
    case 1: r = x, g = 1; break;
    case 2: g = 1, b = x; break;
    case 3: g = x, b = 1; break;
    case 4: r = x, b = 1; break;
    default: r = 1, b = x; break;
    }
    rgb[0] = static_cast<std::uint8_t>(60 + r * 190);
    rgb[1] = static_cast<std::uint8_t>(60 + g * 190);
    rgb[2] = static_cast<std::uint8_t>(60 + b * 190);
}

std::int32_t FacingOfPicture(std::int32_t picture)
{
    if (picture < 0)
        return -1;
    if (picture < 128)
        return (picture % 64) / 8;
    if (picture < 136)
        return picture - 128;
    if (picture >= 144 && picture < 208)
        return (picture - 144) / 8;
    if (picture >= 216 && picture < 280)
        return (picture - 216) / 8;
    return -1;
}

Bytes DrawTexture(const ActorKind& kind, std::int32_t texture)
{
    Canvas canvas{kTextureSize, kTextureSize, Bytes(static_cast<std::size_t>(kTextureSize) * kTextureSize * 4, 0)};
    if (kind.entry == 0) {
        // The shadow: a soft dark ellipse in the 256 x 256 corner the actors draw.
        for (std::int32_t y = 0; y < 256; ++y)
            for (std::int32_t x = 0; x < 256; ++x) {
                const float dx = (x - 128) / 110.0f, dy = (y - 200) / 40.0f;
                const float d = dx * dx + dy * dy;
                if (d <= 1.0f) {
                    const std::uint8_t shade[4] = {0, 0, 0, static_cast<std::uint8_t>(150 * (1.0f - d * 0.5f))};
                    canvas.Put(x, y, shade);
                }
            }
        return canvas.pixels;
    }
    for (std::int32_t cell = 0; cell < kPicturesPerTexture; ++cell)
        DrawPicture(canvas, kind, texture * kPicturesPerTexture + cell, cell);
    return canvas.pixels;
}

Bytes EncodePicture(const Bytes& rgba, std::int32_t width, std::int32_t height, Format format)
{
    Bytes out;
    auto put = [&out](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    if (format == Format::Dds) {
        out.assign(128, 0);
        std::copy_n("DDS ", 4, out.begin());
        put(4, 124, 4);
        put(8, 0x100F, 4); // caps, height, width, pitch, pixel format
        put(12, static_cast<std::uint32_t>(height), 4);
        put(16, static_cast<std::uint32_t>(width), 4);
        put(20, static_cast<std::uint32_t>(width) * 4, 4);
        put(76, 32, 4);
        put(80, 0x41, 4); // RGB with alpha
        put(88, 32, 4);
        put(92, 0x00FF0000, 4);
        put(96, 0x0000FF00, 4);
        put(100, 0x000000FF, 4);
        put(104, 0xFF000000, 4);
        put(108, 0x1000, 4); // a texture
    } else {
        out.assign(18, 0);
        out[2] = 2; // uncompressed true colour
        put(12, static_cast<std::uint32_t>(width), 2);
        put(14, static_cast<std::uint32_t>(height), 2);
        out[16] = 32;
        out[17] = 0x28; // eight alpha bits, top row first
    }
    // Both store blue, green, red, alpha.
    out.reserve(out.size() + rgba.size());
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        out.push_back(rgba[i + 2]);
        out.push_back(rgba[i + 1]);
        out.push_back(rgba[i]);
        out.push_back(rgba[i + 3]);
    }
    return out;
}

Bytes BuildActorBank(Format format, const kfapack::PackOptions& options)
{
    const std::int32_t last = BankKinds().back().entry;
    std::vector<std::vector<spritebank::Picture>> objects(static_cast<std::size_t>(last) + 1);
    const char* extension = format == Format::Dds ? ".dds" : ".tga";
    for (const ActorKind& kind : BankKinds()) {
        const std::int32_t textures = kind.entry == 0 ? 1 : kTexturesPerKind;
        for (std::int32_t t = 0; t < textures; ++t)
            objects[static_cast<std::size_t>(kind.entry)].push_back(
                {std::to_string(kind.entry) + "_" + std::to_string(t) + extension,
                 EncodePicture(DrawTexture(kind, t), kTextureSize, kTextureSize, format)});
    }
    return spritebank::BuildNestedBank(objects, options);
}

} // namespace actorsheet
