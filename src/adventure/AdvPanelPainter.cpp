/*
 * Turns panel drawing requests into calls on the sprite drawer and the bitmap fonts. Frame splits
 * a rectangle into pieces and sends each through Part, which needs both drawer and texture; the
 * text methods need only fonts, and Color only the drawer. The drawer keeps the colour, so Color
 * must come before the parts it tints.
 */
#include "adventure/AdvPanelPainter.h"

#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CBmpFont.h"

#include <cstdint>

using Kavra::Graphics::KaRectF;

void AdvPanelPainter::Part(float l, float t, float r, float b, float sl, float st, float sr, float sb, float dx) const
{
    if (!CanDraw())
        return;
    const KaRectF destination{l + dx, t, r + dx, b};
    const KaRectF source{sl, st, sr, sb};
    drawer->Draw(texture, &destination, &source);
}

void AdvPanelPainter::Frame(const KaRectF& rect, float gx, float gy, float k, bool centre) const
{
    // Corners keep side k while edges and centre stretch. With k = 16 and a rectangle from 0 to
    // 100, the columns split at 0, 16, 84 and 100, and column 2 reads its source from gx + 32 to
    // gx + 48.
    const float xs[4] = {rect.left, rect.left + k, rect.right - k, rect.right};
    const float ys[4] = {rect.top, rect.top + k, rect.bottom - k, rect.bottom};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !centre)
                continue;
            Part(xs[column], ys[row], xs[column + 1], ys[row + 1], gx + k * column, gy + k * row,
                 gx + k * (column + 1), gy + k * (row + 1));
        }
}

void AdvPanelPainter::Text(int font, const char* text, float x, float y, const float* color, float pitch) const
{
    if (!fonts || !text)
        return;
    const float position[2] = {x, y};
    fonts[font].DrawText(text, position, color, UINT32_MAX, pitch);
}

void AdvPanelPainter::TextScaled(int font, const char* text, float x, float y, const float* color, float scale) const
{
    if (!fonts || !text)
        return;
    const float position[2] = {x, y};
    fonts[font].DrawTextScaled(text, position, color, scale, 0, 0);
}

int AdvPanelPainter::TextWidth(int font, const char* text) const
{
    return fonts && text ? fonts[font].GetTextWidth(text, 0) : 0;
}

void AdvPanelPainter::Color(float r, float g, float b, float a) const
{
    if (!drawer)
        return;
    const float color[4] = {r, g, b, a};
    drawer->SetColor(color);
}
