/*
 * Draws one line of text in a given tint and leaves the drawer's colour as it found it.
 */
#include "dungeon/DrawIconTextLine.h"

#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CBmpFont.h"

#include <cstring>
#include <limits>

void DrawIconTextLine(Kavra::Graphics::IKavraSpriteDraw& drawer, const float* colour, Kavra::FontLib::CBmpFont& font,
                      const char* text, float x, float y, float spacing)
{
    float saved[4];
    std::memcpy(saved, drawer.GetColor(), sizeof saved);
    // Only three floats of the colour are read; alpha comes from the drawer.
    const float tinted[4] = {colour[0], colour[1], colour[2], saved[3]};
    const float position[2] = {x, y};
    font.DrawText(text, position, tinted, std::numeric_limits<std::uint32_t>::max(), spacing);
    drawer.SetColor(saved);
}
