#include "effectsheet/EffectSheet.h"

#include "spritebank/SpriteBank.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <stdexcept>
#include <string>

namespace effectsheet {
namespace {

struct Canvas {
    std::int32_t width;
    std::int32_t height;
    Bytes pixels;

    void Put(std::int32_t x, std::int32_t y, const std::uint8_t (&rgba)[4])
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        std::copy(rgba, rgba + 4, pixel);
    }
    void Fill(std::int32_t left, std::int32_t top, std::int32_t w, std::int32_t h, const std::uint8_t (&rgba)[4])
    {
        for (std::int32_t y = top; y < top + h; ++y)
            for (std::int32_t x = left; x < left + w; ++x)
                Put(x, y, rgba);
    }
};

// Effects that mark one floor cell for a boss's move (the markers of the cells about to be
// struck). They are drawn at 0.78125, so the middle half of their frame covers one cell: there
// they show a tinted square with a firm outline that pulses with the frame, so that fifty
// neighbouring marks still read as single cells.
constexpr std::int32_t kCellMarks[] = {321};

void DrawCellMark(Canvas& canvas, const std::uint8_t (&rgb)[3], std::int32_t left, std::int32_t top, std::int32_t w,
                  std::int32_t h, float progress)
{
    const std::int32_t side = std::min(w, h) / 2;
    const std::int32_t x0 = left + (w - side) / 2, y0 = top + (h - side) / 2;
    const std::int32_t border = std::max(2, side / 14);
    const auto pulse = static_cast<std::uint8_t>(150 + 100 * std::sin(progress * 3.14159265f));
    const std::uint8_t tint[4] = {rgb[0], rgb[1], rgb[2], 80};
    const std::uint8_t edge[4] = {rgb[0], rgb[1], rgb[2], pulse};
    canvas.Fill(x0, y0, side, side, tint);
    canvas.Fill(x0, y0, side, border, edge);
    canvas.Fill(x0, y0 + side - border, side, border, edge);
    canvas.Fill(x0, y0, border, side, edge);
    canvas.Fill(x0 + side - border, y0, border, side, edge);
}

// Hit sparks: struck, shot, bitten. They are drawn at about 1.5 times their frame, so their
// star stays within a quarter of it either way and the two fighters still show round it.
constexpr std::int32_t kSparks[] = {29, 52, 76, 77, 78, 79, 80, 81, 82, 83, 84, 148, 184, 212, 260, 331};
// A life ending or a body changing: puffs of smoke that rise and thin out.
constexpr std::int32_t kSmokes[] = {46, 47, 117};

// The gamble card's faces (each frame one, the scene holds a card on the face it shows) and the
// omikuji paper slip (folded on its first frame, opening over the others).
constexpr std::int32_t kCardFaces = 278, kPaperSlip = 279;

/// How an effect's frames look; every one but the card and the slip leaves most of its frame
/// clear.
enum class Motif { Spark, Smoke, Ring, Rays, Waves, Shards, Spiral, CardFace, PaperSlip };
// The other one-shot effects (moves, spells, bosses' attacks) take these in turn by id, so
// that neighbouring ids differ in shape as well as in colour.
constexpr Motif kMoveMotifs[] = {Motif::Rays, Motif::Waves, Motif::Shards, Motif::Spiral};

template <std::size_t N>
bool Lists(const std::int32_t (&ids)[N], std::int32_t id)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

Motif MotifOf(const SheetLayout& layout)
{
    if (layout.id == kCardFaces)
        return Motif::CardFace;
    if (layout.id == kPaperSlip)
        return Motif::PaperSlip;
    if (Lists(kSparks, layout.id))
        return Motif::Spark;
    if (Lists(kSmokes, layout.id))
        return Motif::Smoke;
    if (layout.endless)
        return Motif::Ring;
    return kMoveMotifs[static_cast<std::size_t>(layout.id) % std::size(kMoveMotifs)];
}

/// One frame's drawing area: its corner on the sheet, its middle and its smaller side.
struct Frame {
    Canvas& canvas;
    std::int32_t left, top, w, h;
    float cx, cy, size;

    void Put(float x, float y, const std::uint8_t (&rgba)[4]) const
    {
        const auto px = static_cast<std::int32_t>(std::floor(x)), py = static_cast<std::int32_t>(std::floor(y));
        if (px >= 0 && py >= 0 && px < w && py < h)
            canvas.Put(left + px, top + py, rgba);
    }
    /// A filled disc, or a ring of the thickness.
    void Disc(float x, float y, float radius, const std::uint8_t (&rgba)[4], float thickness = 1e9f) const
    {
        const auto reach = static_cast<std::int32_t>(radius) + 1;
        for (std::int32_t dy = -reach; dy <= reach; ++dy)
            for (std::int32_t dx = -reach; dx <= reach; ++dx) {
                const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
                if (d <= radius && d >= radius - thickness)
                    Put(x + static_cast<float>(dx), y + static_cast<float>(dy), rgba);
            }
    }
    /// A stroke from (x0, y0) to (x1, y1), `half` wide either side at the start, narrowing to
    /// `endHalf` at the end.
    void Stroke(float x0, float y0, float x1, float y1, float half, float endHalf, const std::uint8_t (&rgba)[4]) const
    {
        const float length = std::hypot(x1 - x0, y1 - y0);
        if (length <= 0)
            return;
        const float ux = (x1 - x0) / length, uy = (y1 - y0) / length;
        for (float t = 0; t <= length; t += 0.5f) {
            const float width = half + (endHalf - half) * t / length;
            for (float o = -width; o <= width; o += 0.5f)
                Put(x0 + ux * t - uy * o, y0 + uy * t + ux * o, rgba);
        }
    }
};

std::uint8_t Fade(float from, float progress, float keep = 0.35f)
{
    return static_cast<std::uint8_t>(from * (1.0f - (1.0f - keep) * progress));
}

void DrawSpark(const Frame& f, const std::uint8_t (&rgb)[3], float p)
{
    const float flare = std::sin(3.14159265f * std::min(1.0f, p * 1.4f + 0.15f));
    const float arm = f.size * (0.08f + 0.14f * flare), half = std::max(1.5f, f.size * 0.035f);
    const std::uint8_t colour[4] = {rgb[0], rgb[1], rgb[2], Fade(240, p, 0.2f)};
    const std::uint8_t white[4] = {255, 255, 255, Fade(250, p, 0.2f)};
    for (std::int32_t k = 0; k < 8; ++k) {
        const float angle = static_cast<float>(k) * 0.785398f + 0.3f * p;
        const float length = k % 2 == 0 ? arm : arm * 0.55f;
        f.Stroke(f.cx, f.cy, f.cx + std::cos(angle) * length, f.cy + std::sin(angle) * length, half, 0.5f, colour);
    }
    f.Disc(f.cx, f.cy, f.size * 0.05f * (1.0f - 0.5f * p) + 1.0f, white);
}

void DrawSmoke(const Frame& f, const std::uint8_t (&rgb)[3], float p)
{
    // Grey puffs with the effect's tint, rising and spreading.
    const std::uint8_t puff[4] = {static_cast<std::uint8_t>((rgb[0] + 3 * 200) / 4),
                                  static_cast<std::uint8_t>((rgb[1] + 3 * 200) / 4),
                                  static_cast<std::uint8_t>((rgb[2] + 3 * 200) / 4), Fade(200, p, 0.0f)};
    constexpr float kPuffs[5][2] = {{0, 0}, {-0.12f, 0.04f}, {0.12f, 0.04f}, {-0.06f, -0.08f}, {0.07f, -0.1f}};
    for (const auto& at : kPuffs) {
        const float x = f.cx + at[0] * f.size * (1.0f + p), y = f.cy + at[1] * f.size - 0.22f * f.size * p;
        f.Disc(x, y, f.size * (0.06f + 0.05f * p), puff);
    }
}

void DrawRing(const Frame& f, const std::uint8_t (&rgb)[3], float p)
{
    const std::uint8_t glow[4] = {rgb[0], rgb[1], rgb[2], 200};
    const float radius = (0.3f + 0.08f * std::sin(6.2831853f * p)) * f.size;
    f.Disc(f.cx, f.cy, radius, glow, std::max(2.0f, f.size * 0.03f));
}

void DrawRays(const Frame& f, const std::uint8_t (&rgb)[3], float p)
{
    const std::uint8_t core[4] = {rgb[0], rgb[1], rgb[2], Fade(230, p, 0.0f)};
    const std::uint8_t ring[4] = {rgb[0], rgb[1], rgb[2], Fade(230, p, 0.4f)};
    const std::uint8_t light[4] = {255, 255, 255, Fade(230, p, 0.3f)};
    const float radius = (0.12f + 0.36f * p) * f.size;
    f.Disc(f.cx, f.cy, 0.12f * f.size * (1.0f - 0.6f * p), core);
    f.Disc(f.cx, f.cy, radius, ring, std::max(2.0f, f.size * 0.02f));
    for (std::int32_t ray = 0; ray < 8; ++ray) {
        const float angle = 0.4f * p + static_cast<float>(ray) * 0.785398f;
        const float length = radius * (ray % 2 == 0 ? 1.0f : 0.8f);
        f.Stroke(f.cx + std::cos(angle) * radius * 0.4f, f.cy + std::sin(angle) * radius * 0.4f,
                 f.cx + std::cos(angle) * length, f.cy + std::sin(angle) * length, std::max(1.0f, f.size / 64.0f), 0.5f,
                 light);
    }
}

void DrawWaves(const Frame& f, const std::uint8_t (&rgb)[3], float p)
{
    const std::uint8_t wave[4] = {rgb[0], rgb[1], rgb[2], Fade(220, p, 0.2f)};
    for (const float lag : {0.0f, 0.3f, 0.6f}) {
        const float q = p - lag;
        if (q >= 0)
            f.Disc(f.cx, f.cy, (0.06f + 0.42f * q) * f.size, wave, std::max(2.0f, f.size * 0.025f));
    }
}

void DrawShards(const Frame& f, const std::uint8_t (&rgb)[3], float p, std::int32_t id)
{
    const std::uint8_t shard[4] = {rgb[0], rgb[1], rgb[2], Fade(235, p, 0.2f)};
    const std::uint8_t edge[4] = {255, 255, 255, Fade(235, p, 0.2f)};
    for (std::int32_t k = 0; k < 10; ++k) {
        const float angle = static_cast<float>(k) * 0.628318f + static_cast<float>(id % 7) * 0.1f;
        const float r = (0.05f + 0.4f * p) * f.size * (k % 2 == 0 ? 1.0f : 0.8f);
        const float x = f.cx + std::cos(angle) * r, y = f.cy + std::sin(angle) * r;
        const float tail = f.size * 0.07f;
        f.Stroke(x - std::cos(angle) * tail, y - std::sin(angle) * tail, x, y, 0.5f, f.size * 0.025f + 1.0f, shard);
        f.Disc(x, y, 1.5f, edge);
    }
}

void DrawSpiral(const Frame& f, const std::uint8_t (&rgb)[3], float p)
{
    const std::uint8_t arm[4] = {rgb[0], rgb[1], rgb[2], Fade(225, p, 0.2f)};
    for (std::int32_t a = 0; a < 3; ++a)
        for (float t = 0; t < 1.0f; t += 0.01f) {
            const float angle = static_cast<float>(a) * 2.0943951f + t * 4.5f + p * 3.0f;
            const float r = t * (0.15f + 0.3f * p) * f.size;
            f.Disc(f.cx + std::cos(angle) * r, f.cy + std::sin(angle) * r, std::max(1.5f, f.size * 0.015f), arm);
        }
}

/// A filled box of the frame, (x0, y0) to (x1, y1) in frame pixels.
void Box(const Frame& f, float x0, float y0, float x1, float y1, const std::uint8_t (&rgba)[4])
{
    for (float y = y0; y < y1; y += 1.0f)
        for (float x = x0; x < x1; x += 1.0f)
            f.Put(x, y, rgba);
}

void DrawCardFace(const Frame& f, std::int32_t frame)
{
    // A white card with a dark rim; on it, one of eight marks in its own colour by the frame.
    const float halfW = f.size * 0.3f, halfH = f.size * 0.42f;
    const std::uint8_t rim[4] = {30, 30, 50, 255}, paper[4] = {250, 248, 240, 255};
    Box(f, f.cx - halfW, f.cy - halfH, f.cx + halfW, f.cy + halfH, rim);
    Box(f, f.cx - halfW + 3, f.cy - halfH + 3, f.cx + halfW - 3, f.cy + halfH - 3, paper);
    std::uint8_t rgb[3];
    EffectColour(frame * 45, rgb);
    const std::uint8_t mark[4] = {rgb[0], rgb[1], rgb[2], 255};
    const float r = f.size * 0.16f;
    switch (frame % 8) {
    case 0: f.Disc(f.cx, f.cy, r, mark); break;
    case 1: f.Disc(f.cx, f.cy, r, mark, r * 0.35f); break;
    case 2: f.Stroke(f.cx - r, f.cy - r, f.cx + r, f.cy + r, r * 0.25f, r * 0.25f, mark);
            f.Stroke(f.cx + r, f.cy - r, f.cx - r, f.cy + r, r * 0.25f, r * 0.25f, mark); break;
    case 3: // a diamond, row by row
        for (float d = 0; d < r; d += 0.5f) {
            Box(f, f.cx - (r - d), f.cy - d - 0.5f, f.cx + (r - d), f.cy - d + 0.5f, mark);
            Box(f, f.cx - (r - d), f.cy + d - 0.5f, f.cx + (r - d), f.cy + d + 0.5f, mark);
        }
        break;
    case 4: for (std::int32_t k = 0; k < 8; ++k) {
                const float a = static_cast<float>(k) * 0.785398f;
                f.Stroke(f.cx, f.cy, f.cx + std::cos(a) * r * 1.3f, f.cy + std::sin(a) * r * 1.3f, r * 0.2f, 0.5f, mark);
            }
            f.Disc(f.cx, f.cy, r * 0.5f, mark); break;
    case 5: Box(f, f.cx - r, f.cy - r, f.cx + r, f.cy + r, mark); break;
    case 6: f.Disc(f.cx - r * 0.5f, f.cy, r * 0.6f, mark); f.Disc(f.cx + r * 0.5f, f.cy, r * 0.6f, mark);
            f.Disc(f.cx, f.cy - r * 0.6f, r * 0.6f, mark); break;
    default: f.Stroke(f.cx - r * 1.2f, f.cy, f.cx + r * 1.2f, f.cy, r * 0.3f, r * 0.3f, mark); break;
    }
}

void DrawPaperSlip(const Frame& f, float p)
{
    // A narrow white slip with red lines of writing, folded to a third of its length at first.
    const float open = 0.34f + 0.66f * p;
    const float halfW = f.size * 0.09f, halfH = f.size * 0.4f * open;
    const std::uint8_t rim[4] = {120, 40, 40, 255}, paper[4] = {252, 250, 244, 255}, ink[4] = {200, 30, 30, 255};
    Box(f, f.cx - halfW, f.cy - halfH, f.cx + halfW, f.cy + halfH, rim);
    Box(f, f.cx - halfW + 3, f.cy - halfH + 3, f.cx + halfW - 3, f.cy + halfH - 3, paper);
    for (float y = f.cy - halfH + 14; y < f.cy + halfH - 14; y += 18)
        Box(f, f.cx - 3, y, f.cx + 3, y + 10, ink);
}

void DrawCell(Canvas& canvas, const SheetLayout& layout, std::int32_t cell, std::int32_t order, std::int32_t frames)
{
    std::uint8_t rgb[3];
    EffectColour(layout.id, rgb);
    const std::int32_t left = (cell % layout.columns) * layout.frameWidth;
    const std::int32_t top = (cell / layout.columns) * layout.frameHeight;
    const std::int32_t w = layout.frameWidth;
    const std::int32_t h = layout.frameHeight;
    const float progress = frames > 1 ? static_cast<float>(order) / static_cast<float>(frames - 1) : 1.0f;
    if (std::find(std::begin(kCellMarks), std::end(kCellMarks), layout.id) != std::end(kCellMarks)) {
        DrawCellMark(canvas, rgb, left, top, w, h, progress);
        return;
    }
    const Frame frame{canvas, left, top, w, h, static_cast<float>(w) / 2, static_cast<float>(h) / 2,
                      static_cast<float>(std::min(w, h))};
    switch (MotifOf(layout)) {
    case Motif::Spark: DrawSpark(frame, rgb, progress); break;
    case Motif::Smoke: DrawSmoke(frame, rgb, progress); break;
    case Motif::Ring: DrawRing(frame, rgb, progress); break;
    case Motif::Rays: DrawRays(frame, rgb, progress); break;
    case Motif::Waves: DrawWaves(frame, rgb, progress); break;
    case Motif::Shards: DrawShards(frame, rgb, progress, layout.id); break;
    case Motif::Spiral: DrawSpiral(frame, rgb, progress); break;
    case Motif::CardFace: DrawCardFace(frame, order); break;
    case Motif::PaperSlip: DrawPaperSlip(frame, progress); break;
    }
}

} // namespace

void EffectColour(std::int32_t id, std::uint8_t (&rgb)[3])
{
    // Hues spread by the golden angle, so neighbouring effects differ clearly.
    const float hue = std::fmod(static_cast<float>(id) * 137.508f, 360.0f) / 60.0f;
    const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
    case 0: r = 1; g = x; break;
    case 1: r = x; g = 1; break;
    case 2: g = 1; b = x; break;
    case 3: g = x; b = 1; break;
    case 4: r = x; b = 1; break;
    default: r = 1; b = x; break;
    }
    rgb[0] = static_cast<std::uint8_t>(64 + 191 * r);
    rgb[1] = static_cast<std::uint8_t>(64 + 191 * g);
    rgb[2] = static_cast<std::uint8_t>(64 + 191 * b);
}

Bytes DrawSheet(const SheetLayout& layout)
{
    if (layout.sheetWidth <= 0 || layout.sheetHeight <= 0 || layout.columns <= 0 || layout.rows <= 0 ||
        layout.frameWidth <= 0 || layout.frameHeight <= 0 || layout.columns * layout.frameWidth > layout.sheetWidth ||
        layout.rows * layout.frameHeight > layout.sheetHeight)
        throw std::invalid_argument("effect " + std::to_string(layout.id) + ": the grid does not fit the sheet");
    Canvas canvas{layout.sheetWidth, layout.sheetHeight,
                  Bytes(static_cast<std::size_t>(layout.sheetWidth) * layout.sheetHeight * 4, 0)};
    std::vector<bool> drawn(static_cast<std::size_t>(layout.columns * layout.rows), false);
    const std::int32_t frames = static_cast<std::int32_t>(layout.cells.size());
    for (std::int32_t frame = 0; frame < frames; ++frame) {
        const std::int32_t cell = layout.cells[static_cast<std::size_t>(frame)];
        if (cell < 0 || cell >= layout.columns * layout.rows)
            throw std::invalid_argument("effect " + std::to_string(layout.id) + ": a cell lies outside the grid");
        if (drawn[static_cast<std::size_t>(cell)])
            continue; // a cell shown twice keeps the picture of its first frame
        drawn[static_cast<std::size_t>(cell)] = true;
        DrawCell(canvas, layout, cell, frame, frames);
    }
    return canvas.pixels;
}

namespace {

/// Deflates the sheet's rows, each after its filter byte 0 (none), as one zlib stream. The
/// rows are fed one by one instead of being copied into one buffer first: the sheets are large
/// and mostly empty, so copying them cost more than packing them.
Bytes DeflateRows(const Bytes& pixels, std::size_t stride, std::int32_t rows, std::int32_t id)
{
    z_stream stream{};
    if (deflateInit(&stream, 6) != Z_OK)
        throw std::runtime_error("effect " + std::to_string(id) + ": the sheet cannot be compressed");
    Bytes packed;
    std::uint8_t chunk[1 << 16];
    const auto feed = [&](const std::uint8_t* data, std::size_t size, int flush) {
        stream.next_in = const_cast<std::uint8_t*>(data);
        stream.avail_in = static_cast<uInt>(size);
        do {
            stream.next_out = chunk;
            stream.avail_out = sizeof chunk;
            const int result = deflate(&stream, flush);
            if (result == Z_STREAM_ERROR) {
                deflateEnd(&stream);
                throw std::runtime_error("effect " + std::to_string(id) + ": the sheet cannot be compressed");
            }
            packed.insert(packed.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        } while (stream.avail_out == 0 || stream.avail_in > 0);
    };
    const std::uint8_t filter = 0;
    for (std::int32_t y = 0; y < rows; ++y) {
        feed(&filter, 1, Z_NO_FLUSH);
        feed(pixels.data() + static_cast<std::size_t>(y) * stride, stride, Z_NO_FLUSH);
    }
    feed(nullptr, 0, Z_FINISH);
    deflateEnd(&stream);
    return packed;
}

} // namespace

Bytes SheetPng(const SheetLayout& layout)
{
    // A plain PNG: RGBA rows without filters, deflated by zlib (the sheets are mostly empty,
    // which zlib packs quickly and well).
    const Bytes pixels = DrawSheet(layout);
    const Bytes packed =
        DeflateRows(pixels, static_cast<std::size_t>(layout.sheetWidth) * 4, layout.sheetHeight, layout.id);

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto put32 = [](Bytes& out, std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    const auto chunk = [&](const char* type, const Bytes& data) {
        put32(png, static_cast<std::uint32_t>(data.size()));
        const std::size_t start = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        put32(png, static_cast<std::uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
    };
    Bytes header;
    put32(header, static_cast<std::uint32_t>(layout.sheetWidth));
    put32(header, static_cast<std::uint32_t>(layout.sheetHeight));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, deflate, no filter method, no interlace
    chunk("IHDR", header);
    chunk("IDAT", packed);
    chunk("IEND", {});
    return png;
}

Bytes BuildEffectBank(const std::vector<SheetLayout>& layouts, const kfapack::PackOptions& options)
{
    std::vector<spritebank::Picture> pictures;
    pictures.reserve(layouts.size());
    for (const SheetLayout& layout : layouts) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.png", static_cast<int>(layout.id));
        pictures.push_back({name, SheetPng(layout)});
    }
    return spritebank::BuildBank(pictures, options);
}

} // namespace effectsheet
