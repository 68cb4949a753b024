#pragma once
// An RGBA picture to draw the title's sprites on: filled, rounded and shaded rectangles, soft
// glows and text rendered through FreeType, composited with straight alpha. Texts are
// UTF-32 literals, whatever the compiler makes of narrow ones.

#include <cstdint>
#include <string>
#include <vector>

namespace bmfont {
class GlyphRasterizer;
}

namespace titleart {

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

/// A rectangle in pixels: left and top inside, right and bottom outside.
struct Box {
    int left, top, right, bottom;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

class Canvas {
public:
    /// A transparent picture.
    Canvas(int width, int height);

    /// Blends one pixel over what is there; nothing outside the picture.
    void Blend(int x, int y, Colour colour, float coverage = 1.0f);
    void Fill(const Box& box, Colour colour);
    /// Makes the box transparent.
    void Clear(const Box& box);
    /// Copies the box of another picture of the same size into the same place.
    void CopyFrom(const Canvas& other, const Box& box);
    /// Top colour to bottom colour.
    void FillVertical(const Box& box, Colour top, Colour bottom);
    /// A rounded rectangle with a border of `border` pixels (0: none).
    void Panel(const Box& box, int radius, Colour fill, Colour borderColour, int border);
    /// An elliptic glow filling the box, strongest at its centre.
    void Glow(const Box& box, Colour colour);
    /// Text from its left edge on a baseline; the width drawn.
    int Text(bmfont::GlyphRasterizer& font, const std::u32string& text, int x, int baseline, Colour colour);
    /// Text centred in the box (vertically by the font's ascender and line height), with a
    /// shadow one pixel below and right when `shadow` is not transparent.
    void CentredText(bmfont::GlyphRasterizer& font, const std::u32string& text, const Box& box, Colour colour,
                     Colour shadow = {0, 0, 0, 0});
    /// The advance of the text.
    static int TextWidth(bmfont::GlyphRasterizer& font, const std::u32string& text);

    /// The picture as a PNG file; throws std::runtime_error when it cannot be encoded.
    std::vector<std::uint8_t> Png() const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_; // RGBA rows, top first
};


} // namespace titleart
