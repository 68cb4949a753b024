#pragma once
// The one routine that draws a line of text in a tint of its own: the button guide, the menus
// and the head-up display draw their coloured texts through it.

namespace Kavra::FontLib {
class CBmpFont;
}
namespace Kavra::Graphics {
class IKavraSpriteDraw;
}

/// Draws a Shift-JIS text with the font at (x, y) in the colour's red, green and blue with the
/// drawer's alpha and the letter spacing, then gives the drawer its colour back.
void DrawIconTextLine(Kavra::Graphics::IKavraSpriteDraw& drawer, const float* colour, Kavra::FontLib::CBmpFont& font,
                      const char* text, float x, float y, float spacing);
