/*
 * Draws flat shapes, gradients and block text into an array of RGBA pixels stored row by row, and
 * writes the result as a PNG. The shape and text methods reduce their outline to rectangles for
 * FillRect, which clips them and passes the pixels to Put, where the blending is decided.
 * PutCoverage goes to Put directly, while Fill and Copy overwrite pixels without blending.
 * Coordinates grow to the right and down, and end columns and rows of rectangles are exclusive.
 */
#include "advpictures/Canvas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace advpictures {
namespace {

// The advance is one dot more than the width, which leaves the gap between letters; TextWidth
// relies on that.
constexpr int kGlyphWidth = 5, kGlyphHeight = 7, kGlyphAdvance = 6;

struct Glyph {
    char character;
    std::uint8_t rows[kGlyphHeight]; // bit 4 is the leftmost dot
};

constexpr Glyph kGlyphs[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
    {' ', {0, 0, 0, 0, 0, 0, 0}},
};

// Returns null for a character without a glyph, lower-case letters among them; Text then leaves a
// blank of the usual width.
const Glyph* GlyphOf(char c)
{
    for (const Glyph& glyph : kGlyphs)
        if (glyph.character == c)
            return &glyph;
    return nullptr;
}

// Clamping t keeps the result between a and b, so the cast to a byte cannot wrap. The difference
// is taken as int and may be negative.
std::uint8_t Lerp(std::uint8_t a, std::uint8_t b, float t)
{
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * std::clamp(t, 0.0f, 1.0f)));
}

} // namespace

Colour FromHsv(float hue, float saturation, float value)
{
    // Callers pass hues well outside one turn, such as 1273, which becomes 193. Adding 360 between
    // the two remainders brings negative hues into range as well, since fmod keeps the sign: -30
    // becomes 330.
    hue = std::fmod(std::fmod(hue, 360.0f) + 360.0f, 360.0f);
    const float c = value * saturation;
    const float x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1));
    const float m = value - c;
    // One row per 60-degree sector, with c the strongest channel's share, x the middle one's and m
    // added to all three. Hue 120 at full saturation and value gives c = 1, x = 0 and m = 0 in
    // sector 2, which is pure green.
    const float table[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    const float* rgb = table[int(hue / 60.0f) % 6];
    const auto byte = [&](float v) { return static_cast<std::uint8_t>(std::lround((v + m) * 255)); };
    return {byte(rgb[0]), byte(rgb[1]), byte(rgb[2]), 255};
}

Colour Mix(Colour a, Colour b, float t)
{
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// The clear colour is spelled out because a default Colour is opaque black.
Canvas::Canvas(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height, Colour{0, 0, 0, 0})
{
}

// Unlike Put this does no bounds check, so the caller must stay inside the picture.
Colour Canvas::At(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }

void Canvas::Put(int x, int y, Colour colour)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    Colour& pixel = pixels_[std::size_t(y) * width_ + x];
    // A clear pixel takes the colour whole, alpha included; blending with its hidden black would
    // darken the edges of translucent shapes.
    if (colour.a == 255 || pixel.a == 0) {
        pixel = colour;
        return;
    }
    const float t = colour.a / 255.0f;
    // The larger alpha is kept, so translucent paint on an opaque ground leaves it opaque. White
    // with alpha 70 over opaque black gives an opaque grey of 70.
    pixel = {Lerp(pixel.r, colour.r, t), Lerp(pixel.g, colour.g, t), Lerp(pixel.b, colour.b, t),
             std::max(pixel.a, colour.a)};
}

void Canvas::Fill(Colour colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

// An empty or reversed range draws nothing, and the clipping here is what lets the other shapes
// run over the edges.
void Canvas::FillRect(int x0, int y0, int x1, int y1, Colour colour)
{
    for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x)
            Put(x, y, colour);
}

void Canvas::FillVerticalGradient(int x0, int y0, int x1, int y1, Colour top, Colour bottom)
{
    // Dividing by one less than the row count makes the last row reach the bottom colour exactly;
    // the minimum of 1 avoids dividing by zero for a single row.
    const float rows = float(std::max(y1 - y0 - 1, 1));
    for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y)
        FillRect(x0, y, x1, y + 1, Mix(top, bottom, (y - y0) / rows));
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Colour colour)
{
    for (int y = int(cy - ry); y <= int(cy + ry) + 1; ++y) {
        const float dy = (y + 0.5f - cy) / ry;
        // Rows are tested at their centres. Those beyond the outline are skipped, which also keeps
        // the square root below from going negative. The radius ry must not be zero.
        if (dy * dy > 1)
            continue;
        const float half = rx * std::sqrt(1 - dy * dy);
        FillRect(int(std::lround(cx - half)), y, int(std::lround(cx + half)), y + 1, colour);
    }
}

void Canvas::FillTrapezoid(int y0, int y1, float topLeft, float topRight, float bottomLeft, float bottomRight,
                           Colour colour)
{
    // The bottom x range belongs to row y1, which is not drawn, so a band starting there continues
    // the slope. From a point at 96 to 6..186 over rows 6 to 96, row 95 spans 7..185 and the next
    // band opens with 6..186.
    const float rows = float(std::max(y1 - y0, 1));
    for (int y = y0; y < y1; ++y) {
        const float t = (y - y0) / rows;
        FillRect(int(std::lround(topLeft + (bottomLeft - topLeft) * t)), y,
                 int(std::lround(topRight + (bottomRight - topRight) * t)), y + 1, colour);
    }
}

void Canvas::FrameRect(int x0, int y0, int x1, int y1, int thickness, Colour colour)
{
    FillRect(x0, y0, x1, y0 + thickness, colour);
    FillRect(x0, y1 - thickness, x1, y1, colour);
    FillRect(x0, y0, x0 + thickness, y1, colour);
    FillRect(x1 - thickness, y0, x1, y1, colour);
}

void Canvas::Text(int x, int y, int scale, const std::string& text, Colour colour)
{
    for (char c : text) {
        if (const Glyph* glyph = GlyphOf(c))
            for (int row = 0; row < kGlyphHeight; ++row)
                for (int column = 0; column < kGlyphWidth; ++column)
                    if (glyph->rows[row] & (0x10 >> column))
                        FillRect(x + column * scale, y + row * scale, x + (column + 1) * scale,
                                 y + (row + 1) * scale, colour);
        // Characters without a glyph advance too, in step with TextWidth, which counts every
        // character.
        x += kGlyphAdvance * scale;
    }
}

void Canvas::PutCoverage(int left, int top, int width, int height, const std::uint8_t* coverage, Colour colour,
                         int shadowOffset)
{
    // The whole shadow is laid down before any ink, so the shadow of one part cannot darken
    // another. With an offset of 0 the shadow pass is left out.
    for (int pass = shadowOffset != 0 ? 1 : 0; pass >= 0; --pass)
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column) {
                const std::uint8_t cover = coverage[std::size_t(row) * std::size_t(width) + std::size_t(column)];
                if (cover == 0)
                    continue;
                // The mask value takes the place of the colour's own alpha, which is ignored.
                const Colour ink = pass ? Colour{0, 0, 0, cover} : Colour{colour.r, colour.g, colour.b, cover};
                Put(left + column + pass * shadowOffset, top + row + pass * shadowOffset, ink);
            }
}

void Canvas::LabelCentred(int cx, int cy, int scale, const std::string& text, Colour colour)
{
    const int x = cx - TextWidth(text, scale) / 2, y = cy - kGlyphHeight * scale / 2;
    // The shadow grows with the letters, 4 pixels at scale 9, but is at least 1 so that it still
    // shows at scale 1.
    const int shadow = std::max(1, scale / 2);
    Text(x + shadow, y + shadow, scale, text, {0, 0, 0, 160});
    Text(x, y, scale, text, colour);
}

// Alpha is copied too, so clear source pixels erase what was there. Only the target is clipped:
// the source rectangle must lie inside the other canvas.
void Canvas::Copy(const Canvas& from, int fromX, int fromY, int width, int height, int x, int y)
{
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const int tx = x + column, ty = y + row;
            if (tx >= 0 && ty >= 0 && tx < width_ && ty < height_)
                pixels_[std::size_t(ty) * width_ + tx] = from.At(fromX + column, fromY + row);
        }
}

std::vector<std::uint8_t> Canvas::EncodePng() const
{
    std::vector<std::uint8_t> png;
    // The writer hands over its output through this callback, so the bytes are appended to the
    // vector passed as context. The lambda captures nothing because it has to convert to a plain
    // function pointer.
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    static_assert(sizeof(Colour) == 4, "pixels are packed RGBA");
    if (!stbi_write_png_to_func(append, &png, width_, height_, 4, pixels_.data(), width_ * 4))
        throw std::runtime_error("a picture cannot be written as PNG");
    return png;
}

int TextWidth(const std::string& text, int scale)
{
    // The gap after the last letter is not counted, so centred text is not shifted left: "IMAGE"
    // at scale 2 is (5 * 6 - 1) * 2 = 58 wide. Empty text needs its own case, or the width would
    // be negative.
    return text.empty() ? 0 : (int(text.size()) * kGlyphAdvance - 1) * scale;
}

} // namespace advpictures
