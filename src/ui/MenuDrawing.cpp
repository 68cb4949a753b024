/*
 * Draws the menus' pictures and texts by working out destination rectangles and handing them to
 * the drawer or the font. Little outlives a call: KeyName's buffer and the colour DrawKeyLabel
 * leaves on the drawer, so a caller sets its tint before the sprite routines. Sprite parts all end
 * in DrawPartBox, while frames, banners and digits pass on rectangles of their own. Some routines
 * also tell TextBoxLog which box a label or cover takes, since words and digits drawn as sprites
 * never reach the font.
 */
#include "ui/MenuDrawing.h"

#include "dungeon/DrawIconTextLine.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CBmpFont.h"
#include "engine/media/FittedText.h"
#include "engine/media/TextBoxLog.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

namespace {

constexpr std::uint32_t kWholeText = std::numeric_limits<std::uint32_t>::max();

} // namespace

void DrawSprite(UiDrawer& drawer, UiTexture* texture, const KaRectF& destination, const KaRectF& source)
{
    drawer.Draw(texture, &destination, &source);
}

void DrawPlaced(const PlacedSprite& sprite, UiDrawer& drawer, UiTexture* texture, float offset, const char* label)
{
    const KaRectF d{sprite.destination.left + offset, sprite.destination.top, sprite.destination.right + offset,
                    sprite.destination.bottom};
    drawer.Draw(texture, &d, &sprite.source);
    if (label)
        Kavra::FontLib::TextBoxLog::NoteLabel(drawer, d, label);
}

namespace {

// The box comes by value, so swapping its edges mirrors this one drawing and leaves the caller's
// numbers alone; with both flags set the picture is turned by half a circle.
void DrawPartBox(const SpritePart& part, UiDrawer& drawer, UiTexture* texture, KaRectF box)
{
    if (part.flags & SpritePart::kMirrorX)
        std::swap(box.left, box.right);
    if (part.flags & SpritePart::kMirrorY)
        std::swap(box.top, box.bottom);
    drawer.Draw(texture, &box, part.source);
}

} // namespace

void DrawSpritePart(const SpritePart& part, UiDrawer& drawer, UiTexture* texture)
{
    DrawSpritePartAt(part, drawer, texture, part.x, part.y);
}

void DrawSpritePartAt(const SpritePart& part, UiDrawer& drawer, UiTexture* texture, float px, float py)
{
    DrawPartBox(part, drawer, texture, {px, py, px + part.width, py + part.height});
}

void DrawSpritePartScaled(const SpritePart& part, UiDrawer& drawer, UiTexture* texture, float px, float py, float scale)
{
    // Growth is shared by both sides: a part 40 wide at px 100 with scale 1.5 has hw 20 and runs
    // from 90 to 150. Scale 1 gives the same box as DrawSpritePartAt.
    const float hw = part.width / 2, hh = part.height / 2;
    DrawPartBox(part, drawer, texture,
                {px + hw - hw * scale, py + hh - hh * scale, px + hw + hw * scale, py + hh + hh * scale});
}

void DrawSpriteParts(std::int32_t first, std::int32_t last, UiDrawer& drawer, UiTexture* texture,
                     const SpritePart* table)
{
    // kHidden is tested only here; DrawSpritePart called directly draws a hidden part too.
    for (std::int32_t i = first; i <= last; ++i)
        if (!(table[i].flags & SpritePart::kHidden))
            DrawSpritePart(table[i], drawer, texture);
}

void DrawScaledSprite(const KaRectF& destination, UiDrawer& drawer, UiTexture* texture, const KaRectF& source,
                      float scale)
{
    const float cx = (destination.left + destination.right) / 2, cy = (destination.top + destination.bottom) / 2;
    const float hw = (destination.right - destination.left) * scale / 2;
    const float hh = (destination.bottom - destination.top) * scale / 2;
    const KaRectF scaled{cx - hw, cy - hh, cx + hw, cy + hh};
    drawer.Draw(texture, &scaled, &source);
}

void DrawBanner(UiDrawer& drawer, UiTexture* texture, float left, float top, float right, float height)
{
    const KaRectF& cap = MenuSheet::BannerCap;
    // The cap keeps its proportions: at twice the source height it is twice as wide. The span from
    // left to right must hold two caps, or the middle's edges cross.
    const float capWidth = (cap.right - cap.left) * height / (cap.bottom - cap.top);
    DrawSprite(drawer, texture, {left, top, left + capWidth, top + height}, cap);
    DrawSprite(drawer, texture, {left + capWidth, top, right - capWidth, top + height}, MenuSheet::BannerMiddle);
    DrawSprite(drawer, texture, {right, top, right - capWidth, top + height}, cap); // mirrored left-right
}

void DrawFrame(const NineSlice& set, UiDrawer& drawer, UiTexture* texture, float x, float y, float w, float h,
               bool skipCentre)
{
    // The first corner's size cuts the grid: for x 0, w 100 and cw 16 the columns start at 0, 16
    // and 84 and the last ends at 100. In a frame narrower than 2 * cw or lower than 2 * ch the
    // inner edges would cross.
    const float cw = set[0].right - set[0].left, ch = set[0].bottom - set[0].top;
    const float xs[4] = {x, x + cw, x + w - cw, x + w};
    const float ys[4] = {y, y + ch, y + h - ch, y + h};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (skipCentre && row == 1 && column == 1)
                continue;
            const KaRectF d{xs[column], ys[row], xs[column + 1], ys[row + 1]};
            drawer.Draw(texture, &d, &set[static_cast<std::size_t>(row * 3 + column)]);
        }
    // A window's back hides the texts drawn before it (the head-up display under a menu).
    if (&set == &MenuSheet::WindowBack && !skipCentre)
        Kavra::FontLib::TextBoxLog::NoteCover(drawer, {x, y, x + w, y + h});
}

void DrawNumber(std::int64_t value, const DigitSet& digits, UiDrawer& drawer, UiTexture* texture, float x, float y,
                float step)
{
    // The loop divides value down to 0, so the log's copy is taken first.
    const std::int64_t shown = value;
    const float right = x + digits.width;
    // Digits go from the units leftwards: 305 at x 200 with step 20 puts 5 at 200, 0 at 180 and 3
    // at 160. Testing after the first pass is what lets 0 draw its one digit.
    do {
        const float d = static_cast<float>(value % 10);
        const KaRectF source{digits.left + digits.width * d, digits.top, digits.left + digits.width * (d + 1),
                             digits.top + digits.height};
        const KaRectF destination{x, y, x + digits.width, y + digits.height};
        drawer.Draw(texture, &destination, &source);
        value /= 10;
        x -= step;
    } while (value > 0);
    // x has moved one step beyond the leftmost digit, so x + step is that digit's left edge.
    if (Kavra::FontLib::TextBoxLog::Recording())
        Kavra::FontLib::TextBoxLog::NoteLabel(drawer, {x + step, y, right, y + digits.height}, std::to_string(shown).c_str());
}

void DrawTextLabel(const TextLabel& label, UiDrawer& drawer, UiFont& font)
{
    DrawIconTextLine(drawer, label.colour, font, label.text, label.x, label.y, label.spacing);
}

void DrawTextLabelCentred(const TextLabel& label, UiDrawer& drawer, UiFont& font, float width)
{
    const auto textWidth = static_cast<float>(font.GetTextWidth(label.text, static_cast<std::int32_t>(label.spacing)));
    // Adding 0.5 and cutting to an integer rounds a non-negative position to a whole pixel: width
    // 200, text 81 and label.x 10 give 59.5 + 10 + 0.5 = 70.
    const float x = static_cast<float>(static_cast<std::int32_t>((width - textWidth) * 0.5f + label.x + 0.5f));
    DrawIconTextLine(drawer, label.colour, font, label.text, x, label.y, label.spacing);
}

void DrawLabelBox(UiFont& font, UiDrawer& drawer, UiTexture* texture, const char* text, float x, float y, float w, float h,
                  float spacing)
{
    DrawFrame(MenuSheet::Row, drawer, texture, x, y, w, h);
    static constexpr float kWhite[4] = {1, 1, 1, 1};
    const auto textWidth = static_cast<float>(font.GetTextWidth(text, 0));
    const float tx = static_cast<float>(static_cast<std::int32_t>(x + (w - textWidth) * 0.5f + 0.5f)) - 2;
    const float ty =
        static_cast<float>(static_cast<std::int32_t>(y + (h - static_cast<float>(font.GetLineHeight())) * 0.5f + 0.5f)) -
        2;
    DrawIconTextLine(drawer, kWhite, font, text, tx, ty, spacing);
}

const char* KeyName(std::int32_t code)
{
    static const char* const kArrows[4] = {"↑", "→", "↓", "←"};
    if (code >= 128 && code <= 131)
        return kArrows[code - 128];
    // Sixteen bytes hold the longest 32-bit number, -2147483648, with its terminator.
    static char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", code);
    return buffer;
}

void DrawKeyLabel(UiDrawer& drawer, UiTexture* texture, UiFont* font, const KaRectF& picture, const KaRectF& place,
                  const char* text, float labelX, float labelY, bool available, float alpha)
{
    // Only the colour is dimmed; alpha passes unchanged, so an unavailable key fades with its menu
    // like the others.
    const float shade = available ? 1.0f : 0.5f;
    const float tint[4] = {shade, shade, shade, alpha};
    drawer.SetColor(tint);
    DrawSprite(drawer, texture, place, picture);
    if (Kavra::FontLib::TextBoxLog::Recording())
        Kavra::FontLib::TextBoxLog::NoteLabel(drawer, place, "[key]");
    const float label[4] = {kKeyLabelColour[0] * shade, kKeyLabelColour[1] * shade, kKeyLabelColour[2] * shade, alpha};
    if (font)
        DrawPlainText(*font, text, labelX, labelY, label, 2);
}

void DrawPlainText(UiFont& font, const char* text, float x, float y, const float* colour, float spacing)
{
    const float position[2] = {x, y};
    font.DrawText(text, position, colour, kWholeText, spacing);
}

void DrawEmptyListText(UiFont& font, float rowLeft, float rowTop, const float* colour)
{
    DrawPlainText(font, "なにも ありません", rowLeft + 85, rowTop + 3, colour, 2);
}

void DrawTextEndingInside(UiFont& font, const char* text, float x, float y, const float* colour, float spacing,
                          const KaRectF& box)
{
    // The font counts the spacing after the last character too; the box need not hold it.
    const float width = static_cast<float>(font.GetTextWidth(text, static_cast<std::int32_t>(spacing))) - spacing;
    // In a box from 100 to 300 a text 120 wide asked for at 220 starts at 180. The left edge wins
    // over the right: at 250 wide the text starts at 100 and runs past the box.
    DrawPlainText(font, text, std::max(box.left, std::min(x, box.right - width)), y, colour, spacing);
}

void DrawFittedText(UiFont& font, const char* text, const KaRectF& box, const float* colour, float spacing)
{
    if (!text)
        return;
    Kavra::FontLib::FittedText::Fit(font, text, box.right - box.left, box.bottom - box.top, spacing)
        .Draw(font, box.left, box.top, colour, spacing);
}
