/*
 * Draws shapes and text into an RGBA buffer in memory and encodes it as PNG. The shapes and the
 * text reach the pixels through Blend, which clips to the picture and composites with straight
 * alpha, so the order of calls decides what lies on top. Clear and CopyFrom write the bytes
 * directly, because they replace pixels, alpha included, and do their own clipping.
 */
#include "titleart/Canvas.h"

#include "bmfont/GlyphRasterizer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace titleart {

// Both sizes must not be negative. They are widened before multiplying, so the byte count is not
// computed in int.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(std::size_t(width) * std::size_t(height) * 4, 0)
{
}

void Canvas::Blend(int x, int y, Colour colour, float coverage)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    std::uint8_t* p = &pixels_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4];
    // Coverage and the colour's own alpha multiply into one opacity from 0 to 1.
    const float source = std::clamp(coverage, 0.0f, 1.0f) * colour.a / 255.0f;
    const float below = p[3] / 255.0f;
    const float out = source + below * (1 - source);
    // Nothing is visible here, and the division by out below would be by zero.
    if (out <= 0)
        return;
    const std::uint8_t channels[3] = {colour.r, colour.g, colour.b};
    // Colours are weighted by their alpha and divided by the resulting one, since they are stored
    // unmultiplied. White at coverage 0.5 over a transparent pixel stays 255 with alpha 128; over
    // opaque black it gives 128 with alpha 255.
    for (int c = 0; c < 3; ++c)
        p[c] = std::uint8_t(std::lround((channels[c] * source + p[c] * below * (1 - source)) / out));
    p[3] = std::uint8_t(std::lround(out * 255));
}

void Canvas::Fill(const Box& box, Colour colour)
{
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            Blend(x, y, colour);
}

// Blending a transparent colour would leave the pixels as they are, so the zeros are written
// directly.
void Canvas::Clear(const Box& box)
{
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, height_); ++y)
        for (int x = std::max(box.left, 0); x < std::min(box.right, width_); ++x)
            for (int c = 0; c < 4; ++c)
                pixels_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4 + std::size_t(c)] = 0;
}

void Canvas::CopyFrom(const Canvas& other, const Box& box)
{
    for (int y = std::max(box.top, 0); y < std::min({box.bottom, height_, other.height_}); ++y)
        for (int x = std::max(box.left, 0); x < std::min({box.right, width_, other.width_}); ++x)
            for (int c = 0; c < 4; ++c) {
                // Each picture is indexed with its own width, and the loops stop at the smaller of
                // the two.
                const std::size_t at = (std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4 + std::size_t(c);
                pixels_[at] = other.pixels_[(std::size_t(y) * std::size_t(other.width_) + std::size_t(x)) * 4 +
                                            std::size_t(c)];
            }
}

void Canvas::FillVertical(const Box& box, Colour top, Colour bottom)
{
    for (int y = box.top; y < box.bottom; ++y) {
        // Dividing by the height less one makes the last row exactly the bottom colour: three rows
        // get t = 0, 0.5 and 1. A single row takes the top colour.
        const float t = box.Height() > 1 ? float(y - box.top) / float(box.Height() - 1) : 0.0f;
        auto mix = [t](std::uint8_t a, std::uint8_t b) { return std::uint8_t(std::lround(a + (b - a) * t)); };
        const Colour colour{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)};
        for (int x = box.left; x < box.right; ++x)
            Blend(x, y, colour);
    }
}

// The radius may be at most half of either side, as std::clamp needs its lower bound not above its
// upper one. The border should not exceed the radius: d never falls below -radius, so a wider
// border would colour the whole inside.
void Canvas::Panel(const Box& box, int radius, Colour fill, Colour borderColour, int border)
{
    // Distance of a pixel centre outside the rounded shape: negative inside.
    auto outside = [&](int x, int y) {
        // The nearest point of the box shrunk by the radius; the distance to it less the radius
        // rounds the corners and leaves the sides straight.
        const float cx = std::clamp(x + 0.5f, float(box.left + radius), float(box.right - radius));
        const float cy = std::clamp(y + 0.5f, float(box.top + radius), float(box.bottom - radius));
        return std::hypot(x + 0.5f - cx, y + 0.5f - cy) - float(radius);
    };
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const float d = outside(x, y);
            if (d > 0.5f)
                continue;
            // Coverage falls from 1 to 0 across one pixel around the outline, which smooths the
            // corners. Along a straight side the first centre has d = -0.5 and full coverage. With
            // border 3, the centres at -0.5, -1.5 and -2.5 take the border colour and -3.5 the
            // fill.
            const float edge = std::clamp(0.5f - d, 0.0f, 1.0f);
            Blend(x, y, d > -float(border) ? borderColour : fill, edge);
        }
}

void Canvas::Glow(const Box& box, Colour colour)
{
    const float cx = (box.left + box.right) / 2.0f, cy = (box.top + box.bottom) / 2.0f;
    const float rx = box.Width() / 2.0f, ry = box.Height() / 2.0f;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            // Scaled by the half sizes, d is 0 at the centre and 1 on the ellipse touching the
            // box's sides. The squared falloff gives a quarter of the strength at d = 0.5.
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d < 1)
                Blend(x, y, colour, (1 - d) * (1 - d));
        }
}

int Canvas::Text(bmfont::GlyphRasterizer& font, const std::u32string& text, int x, int baseline, Colour colour)
{
    const int start = x;
    for (char32_t code : text) {
        bmfont::RenderedGlyph glyph;
        // A glyph that fails to render takes no room; TextWidth skips it too, so measured and
        // drawn widths agree.
        if (!font.Render(std::uint32_t(code), glyph))
            continue;
        for (std::uint32_t row = 0; row < glyph.height; ++row)
            for (std::uint32_t column = 0; column < glyph.width; ++column) {
                const std::uint8_t cover = glyph.coverage[row * glyph.width + column];
                if (cover)
                    Blend(x + glyph.left + int(column), baseline - glyph.top + int(row), colour, cover / 255.0f);
            }
        x += glyph.advance;
    }
    return x - start;
}

int Canvas::TextWidth(bmfont::GlyphRasterizer& font, const std::u32string& text)
{
    int width = 0;
    for (char32_t code : text) {
        bmfont::RenderedGlyph glyph;
        if (font.Render(std::uint32_t(code), glyph))
            width += glyph.advance;
    }
    return width;
}

void Canvas::CentredText(bmfont::GlyphRasterizer& font, const std::u32string& text, const Box& box, Colour colour,
                         Colour shadow)
{
    // Text wider than the box makes the difference negative and runs over both sides, as nothing
    // clips to the box.
    const int x = box.left + (box.Width() - TextWidth(font, text)) / 2;
    const int ascender = int(font.Ascender());
    const int baseline = box.top + (box.Height() - int(font.LineHeight())) / 2 + ascender;
    // The shadow goes first so that the text covers it.
    if (shadow.a)
        Text(font, text, x + 2, baseline + 2, shadow);
    Text(font, text, x, baseline, colour);
}

std::vector<std::uint8_t> Canvas::Png() const
{
    std::vector<std::uint8_t> png;
    // The encoder takes a plain function pointer, so the lambda captures nothing and gets the
    // vector through context. Appending keeps the file whole however many pieces arrive.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, width_, height_, 4, pixels_.data(), width_ * 4))
        throw std::runtime_error("the picture cannot be encoded as PNG");
    return png;
}

} // namespace titleart
