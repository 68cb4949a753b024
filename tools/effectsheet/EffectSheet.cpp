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

void DrawCell(Canvas& canvas, const SheetLayout& layout, std::int32_t cell, std::int32_t order, std::int32_t frames)
{
    std::uint8_t rgb[3];
    EffectColour(layout.id, rgb);
    const std::int32_t left = (cell % layout.columns) * layout.frameWidth;
    const std::int32_t top = (cell / layout.columns) * layout.frameHeight;
    const std::int32_t w = layout.frameWidth;
    const std::int32_t h = layout.frameHeight;
    if (std::find(std::begin(kCellMarks), std::end(kCellMarks), layout.id) != std::end(kCellMarks)) {
        DrawCellMark(canvas, rgb, left, top, w, h,
                     frames > 1 ? static_cast<float>(order) / static_cast<float>(frames - 1) : 1.0f);
        return;
    }

    // The burst: a disc (a ring for endless effects) that grows with the frame.
    const float progress = frames > 1 ? static_cast<float>(order) / static_cast<float>(frames - 1) : 1.0f;
    const float radius = (0.12f + 0.36f * progress) * static_cast<float>(std::min(w, h));
    const float thickness = layout.endless ? std::max(2.0f, radius * 0.25f) : radius;
    const std::uint8_t glow[4] = {rgb[0], rgb[1], rgb[2], static_cast<std::uint8_t>(230 - 100 * progress)};
    const float cx = static_cast<float>(w) / 2;
    const float cy = static_cast<float>(h) / 2;
    const std::int32_t reach = static_cast<std::int32_t>(radius) + 1;
    const std::int32_t x0 = std::max(0, static_cast<std::int32_t>(cx) - reach);
    const std::int32_t y0 = std::max(0, static_cast<std::int32_t>(cy) - reach);
    for (std::int32_t y = y0; y < std::min(h, static_cast<std::int32_t>(cy) + reach); ++y)
        for (std::int32_t x = x0; x < std::min(w, static_cast<std::int32_t>(cx) + reach); ++x) {
            const float distance = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            if (distance <= radius && distance >= radius - thickness)
                canvas.Put(left + x, top + y, glow);
        }

    // Rays out of the burst, eight of them turning a little with each frame, so that a
    // flash reads as a hit and not as a box; endless effects keep their plain ring.
    if (!layout.endless) {
        const std::uint8_t core[4] = {255, 255, 255, static_cast<std::uint8_t>(240 - 120 * progress)};
        const float turn = progress * 0.4f;
        for (std::int32_t ray = 0; ray < 8; ++ray) {
            const float angle = turn + static_cast<float>(ray) * 0.785398f;
            const float length = radius * (ray % 2 == 0 ? 1.35f : 1.1f);
            for (float t = radius * 0.3f; t < length; t += 0.5f) {
                const float half = std::max(1.0f, 3.0f * (1.0f - t / length) * static_cast<float>(std::min(w, h)) / 64.0f);
                const float px = cx + std::cos(angle) * t, py = cy + std::sin(angle) * t;
                for (float o = -half; o <= half; o += 0.5f) {
                    const std::int32_t x = static_cast<std::int32_t>(px - std::sin(angle) * o);
                    const std::int32_t y = static_cast<std::int32_t>(py + std::cos(angle) * o);
                    if (x >= 0 && y >= 0 && x < w && y < h)
                        canvas.Put(left + x, top + y, core);
                }
            }
        }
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
