#pragma once
// An RGBA picture to draw the story pictures on: flat shapes, gradients and block text.

#include <cstdint>
#include <string>
#include <vector>

namespace advpictures {

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

/// The colour of hue (degrees), saturation and value (0..1).
Colour FromHsv(float hue, float saturation, float value);
/// a towards b by t (0..1).
Colour Mix(Colour a, Colour b, float t);

class Canvas {
public:
    /// A transparent picture of the size.
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Colour At(int x, int y) const;
    /// Sets a pixel, blending by the colour's alpha; outside the picture nothing happens.
    void Put(int x, int y, Colour colour);

    void Fill(Colour colour);
    /// Pixels x0..x1-1, y0..y1-1 (clipped).
    void FillRect(int x0, int y0, int x1, int y1, Colour colour);
    void FillVerticalGradient(int x0, int y0, int x1, int y1, Colour top, Colour bottom);
    void FillEllipse(float cx, float cy, float rx, float ry, Colour colour);
    /// The band between the rows, its edges running from the top x range to the bottom one.
    void FillTrapezoid(int y0, int y1, float topLeft, float topRight, float bottomLeft, float bottomRight,
                       Colour colour);
    void FrameRect(int x0, int y0, int x1, int y1, int thickness, Colour colour);
    /// Block letters (digits, capitals, space, '-' and ':') scale pixels per dot, from the top left.
    void Text(int x, int y, int scale, const std::string& text, Colour colour);
    /// The same, centred on (cx, cy), with a dark shadow for legibility on any ground.
    void LabelCentred(int cx, int cy, int scale, const std::string& text, Colour colour);
    /// Blends a coverage mask (width x height bytes, rows top first) in the colour with its
    /// top-left corner at (left, top); with a shadow offset, first in black that far down and
    /// right (a rendered glyph with its shadow).
    void PutCoverage(int left, int top, int width, int height, const std::uint8_t* coverage, Colour colour,
                     int shadowOffset);
    /// Copies the rectangle of another canvas to (x, y), replacing the pixels.
    void Copy(const Canvas& from, int fromX, int fromY, int width, int height, int x, int y);

    /// The picture as a PNG file (RGBA).
    std::vector<std::uint8_t> EncodePng() const;

private:
    int width_, height_;
    std::vector<Colour> pixels_;
};

/// Width in pixels of the text in block letters at the scale.
int TextWidth(const std::string& text, int scale);

} // namespace advpictures
