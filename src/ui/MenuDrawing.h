#pragma once
// The small drawing routines and shared rectangles of the dungeon screen's menus, windows and
// head-up display: sprite parts, nine-slice frames, sprite digits, text labels and key names.
// Positions are pixels of the 1280 x 720 screen, sources texels of the dungeon's UI sheet; the
// drawer's colour tints everything until it is set again.

#include "engine/graphics/KaRectF.h"

#include <array>
#include <cstdint>

namespace Kavra::FontLib {
class CBmpFont;
}
namespace Kavra::Graphics {
class IKavraSpriteDraw;
class IKavraTexture;
} // namespace Kavra::Graphics

using Kavra::Graphics::KaRectF;

/// A source drawn at its own place and size; flags 0x01 hidden, 0x10 mirrored left-right,
/// 0x20 mirrored top-bottom.
struct SpritePart {
    static constexpr std::uint32_t kHidden = 0x01, kMirrorX = 0x10, kMirrorY = 0x20;
    const KaRectF* source;
    float x, y, width, height;
    std::uint32_t flags;
};

/// A source drawn into a destination rectangle.
struct PlacedSprite {
    KaRectF source;
    KaRectF destination;
};

/// A text with its place, letter spacing and colour.
struct TextLabel {
    const char* text;
    float x, y, spacing;
    float colour[4];
};

/// Nine sources in row order: top-left, top, top-right, left, centre, right, bottom-left,
/// bottom, bottom-right; the corners are drawn at the size of the first.
using NineSlice = std::array<KaRectF, 9>;

/// Ten digit cells in a row: digit d at (left + width * d, top).
struct DigitSet {
    float left, top, width, height;
};

namespace MenuSheet {
extern const NineSlice WindowBack;
extern const NineSlice WindowFrame;
extern const NineSlice Row;
/// Button icons 0 (confirm), 1 (cancel), 2 and 3, each 32 x 32.
extern const std::array<KaRectF, 4> ButtonIcons;
extern const DigitSet SmallDigits;
extern const DigitSet MediumDigits;
extern const DigitSet LargeDigits;
extern const DigitSet PanelDigits;
/// Pictures of the list menus' keys: the page switch (buttons 8 and 9), tidy (10), rename (11).
extern const KaRectF PageKeys;
extern const KaRectF TidyKey;
extern const KaRectF RenameKey;
/// The two keys that turn an item list's category tabs back and forth.
extern const KaRectF PreviousPageKey;
extern const KaRectF NextPageKey;
/// The slash between a count and its limit.
extern const KaRectF CountSlash;
/// The title banner's left cap (the right one is it mirrored) and its stretched middle.
extern const KaRectF BannerCap;
extern const KaRectF BannerMiddle;
} // namespace MenuSheet

using UiDrawer = Kavra::Graphics::IKavraSpriteDraw;
using UiTexture = Kavra::Graphics::IKavraTexture;
using UiFont = Kavra::FontLib::CBmpFont;

/// Draws source into destination, both as given (swapped edges mirror).
void DrawSprite(UiDrawer& drawer, UiTexture* texture, const KaRectF& destination, const KaRectF& source);
/// Draws a placed sprite moved right by offset.
/// With a label, the picture is a caption: it is noted as a text for checks of the screen.
void DrawPlaced(const PlacedSprite& sprite, UiDrawer& drawer, UiTexture* texture, float offset = 0,
                const char* label = nullptr);
void DrawSpritePart(const SpritePart& part, UiDrawer& drawer, UiTexture* texture);
void DrawSpritePartAt(const SpritePart& part, UiDrawer& drawer, UiTexture* texture, float px, float py);
/// The part's box at (px, py), scaled by scale about the box's centre.
void DrawSpritePartScaled(const SpritePart& part, UiDrawer& drawer, UiTexture* texture, float px, float py, float scale);
/// Parts first to last of the table (inclusive; nothing when first > last), hidden ones skipped.
void DrawSpriteParts(std::int32_t first, std::int32_t last, UiDrawer& drawer, UiTexture* texture,
                     const SpritePart* table);
/// The source into the destination scaled by scale about the destination's centre.
void DrawScaledSprite(const KaRectF& destination, UiDrawer& drawer, UiTexture* texture, const KaRectF& source,
                      float scale);
/// The title banner from left to right at top, height tall: caps at their width scaled to the
/// height, the middle stretched between them.
void DrawBanner(UiDrawer& drawer, UiTexture* texture, float left, float top, float right, float height);
/// Nine-slice over (x, y, w, h); without the centre cell when skipCentre is set.
void DrawFrame(const NineSlice& set, UiDrawer& drawer, UiTexture* texture, float x, float y, float w, float h,
               bool skipCentre = false);
/// A non-negative value in sprite digits, units digit at (x, y), each further digit step to the
/// left; 0 draws one zero.
void DrawNumber(std::int64_t value, const DigitSet& digits, UiDrawer& drawer, UiTexture* texture, float x, float y,
                float step);
/// The label's text at its place in its colour (the drawer's alpha), through DrawIconTextLine.
void DrawTextLabel(const TextLabel& label, UiDrawer& drawer, UiFont& font);
/// As DrawTextLabel, centred in a box of width starting at the label's x.
void DrawTextLabelCentred(const TextLabel& label, UiDrawer& drawer, UiFont& font, float width);
/// The row nine-slice over (x, y, w, h) and the text centred in it in opaque white.
void DrawLabelBox(UiFont& font, UiDrawer& drawer, UiTexture* texture, const char* text, float x, float y, float w, float h,
                  float spacing);
/// The display text of a key or pad code: arrows for 128..131, else the number in one static
/// buffer that the next call overwrites.
const char* KeyName(std::int32_t code);
/// Where the list menus' key labels begin: a few pixels right of their widest key picture
/// (SPACE's, from x 611 to 671), so that no picture runs into its label.
inline constexpr float kKeyLabelTextX = 675;
/// The colour of the list menus' key labels.
inline constexpr float kKeyLabelColour[3] = {0.9490197f, 0.8666667f, 0.9411765f};
/// A key's button picture at `place` and its label (font 2, letter spacing 2, the key-label
/// colour) at (labelX, labelY); both at half brightness when the key is not available now.
void DrawKeyLabel(UiDrawer& drawer, UiTexture* texture, UiFont* font, const KaRectF& picture, const KaRectF& place,
                  const char* text, float labelX, float labelY, bool available, float alpha);
/// The whole text in the font at (x, y) in the colour as it is (alpha included).
void DrawPlainText(UiFont& font, const char* text, float x, float y, const float* colour, float spacing);
/// The text at (x, y), or further left (to the box's left edge at most) so that it ends inside
/// the box.
void DrawTextEndingInside(UiFont& font, const char* text, float x, float y, const float* colour, float spacing,
                          const KaRectF& box);
/// What a list with no line says in its first row, where an item's name would stand (font 1,
/// letter spacing 2): blank row frames alone would not tell the player there is nothing.
void DrawEmptyListText(UiFont& font, float rowLeft, float rowTop, const float* colour);
/// The text inside the box from its top-left corner: wrapped at its width, and drawn smaller
/// when it would run past its bottom.
void DrawFittedText(UiFont& font, const char* text, const KaRectF& box, const float* colour, float spacing);
