#pragma once
// Draws the story panels' parts: rectangles of the window texture into screen rectangles,
// nine-piece frames and their borders. Does nothing without a drawer or a texture.

#include "engine/graphics/KaRectF.h"

namespace Kavra::Graphics {
class IKavraSpriteDraw;
class IKavraTexture;
} // namespace Kavra::Graphics
namespace Kavra::FontLib { class CBmpFont; }

struct AdvPanelPainter {
    Kavra::Graphics::IKavraSpriteDraw* drawer = nullptr;
    Kavra::Graphics::IKavraTexture* texture = nullptr;
    Kavra::FontLib::CBmpFont* fonts = nullptr; ///< the game's three fonts; null: no texts

    bool CanDraw() const { return drawer && texture; }
    /// The source rectangle (sl, st, sr, sb) into (l, t, r, b), moved right by dx.
    void Part(float l, float t, float r, float b, float sl, float st, float sr, float sb, float dx = 0) const;
    /// The eight outer pieces of the 3 x 3 grid at (gx, gy) with pieces of side k, and the centre
    /// too when `centre`, stretched over the rectangle.
    void Frame(const Kavra::Graphics::KaRectF& rect, float gx, float gy, float k, bool centre) const;
    /// Text of font `font` at (x, y) in the colour with the letter spacing.
    void Text(int font, const char* text, float x, float y, const float* color, float pitch) const;
    /// Text of font `font` at (x, y) in the colour, every metric times the scale.
    void TextScaled(int font, const char* text, float x, float y, const float* color, float scale) const;
    /// The text's width without letter spacing; 0 without fonts.
    int TextWidth(int font, const char* text) const;
    /// The drawer's colour.
    void Color(float r, float g, float b, float a) const;
};
