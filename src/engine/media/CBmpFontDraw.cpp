// Laying out and drawing text and numbers with a loaded font.

#include "engine/media/CBmpFont.h"

#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/TextBoxLog.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Kavra::FontLib {
namespace {

constexpr std::uint32_t kLineFeed = 0x0A;
constexpr std::uint32_t kSpace = 0x20;
constexpr std::uint32_t kFullWidthSpace = 0x4081; // the bytes 0x81 0x40
constexpr std::uint32_t kMinus = 0x2D;
constexpr std::uint32_t kDigitZero = 0x30;
constexpr int kMaxDigits = 10; // of a 32-bit magnitude

/// A Shift-JIS lead byte: 0x81-0x9F or 0xE0-0xFC.
bool IsLeadByte(std::uint8_t byte) { return std::uint8_t((byte ^ 0x20) + 0x5F) < 0x3C; }

/// Reads the key of the character at text and steps over it; 0 at the end of the text.
/// A lead byte right before the terminating zero ends the text instead of reading past it.
std::uint32_t NextKey(const std::uint8_t*& text)
{
    // The cursor moves only when a character is returned. At the end of the text it stays put, so
    // a further call gives 0 again.
    const std::uint8_t first = text[0];
    if (first == 0)
        return 0;
    // Bytes outside the lead ranges stand alone, including the half-width katakana at 0xA1-0xDF.
    if (!IsLeadByte(first)) {
        ++text;
        return first;
    }
    if (text[1] == 0)
        return 0;
    // The bytes 0x82 0xA0 give 0xA082, the form in which GlyphKey stores two-byte characters.
    const std::uint32_t key = first | std::uint32_t(text[1]) << 8;
    text += 2;
    return key;
}

/// Where a glyph with its cell's top-left corner at (x, y) lands.
Graphics::KaRectF GlyphBox(const CBmpFont::CharDesc& glyph, float x, float y, float scale)
{
    Graphics::KaRectF box;
    // Offsets are signed and scale with the glyph: an xoffset of -2 at scale 1.5 moves the box 3
    // units left.
    box.left = x + glyph.xoffset * scale;
    box.top = y + glyph.yoffset * scale;
    box.right = box.left + (glyph.x1 - glyph.x0) * scale;
    box.bottom = box.top + (glyph.y1 - glyph.y0) * scale;
    return box;
}

/// Gathers the box of one text's glyphs while a text-box log records.
class TextBoxGatherer {
public:
    // The recording state is read once here, so Add and Finish agree on it for the whole text.
    // Without a colour the alpha counts as 1.
    TextBoxGatherer(const Graphics::IKavraSpriteDraw* drawer, const float* color)
        : recording_(TextBoxLog::Recording()), drawer_(drawer)
    {
        if (recording_)
            box_.alpha = color ? color[3] : 1;
    }
    void Add(const Graphics::KaRectF& glyph)
    {
        if (!recording_)
            return;
        // The first glyph sets the box outright; merging it with the initial box could stretch the
        // result to unrelated coordinates.
        if (!any_) {
            box_.left = glyph.left, box_.top = glyph.top, box_.right = glyph.right, box_.bottom = glyph.bottom;
            any_ = true;
            return;
        }
        box_.left = std::min(box_.left, glyph.left);
        box_.top = std::min(box_.top, glyph.top);
        box_.right = std::max(box_.right, glyph.right);
        box_.bottom = std::max(box_.bottom, glyph.bottom);
    }
    void Finish(const std::uint8_t* start, const std::uint8_t* end)
    {
        // Text made only of spaces or of characters without a glyph adds no box, so nothing is
        // noted for it.
        if (!recording_ || !any_)
            return;
        // The end is where the layout stopped, so a text cut by its byte limit is recorded only as
        // far as it was laid out.
        box_.text.assign(reinterpret_cast<const char*>(start), reinterpret_cast<const char*>(end));
        if (drawer_)
            TextBoxLog::ToScreen(*drawer_, box_);
        // Moves the box away, so a gatherer serves one text and Finish is its last call.
        TextBoxLog::Note(std::move(box_));
    }

private:
    bool recording_;
    const Graphics::IKavraSpriteDraw* drawer_;
    bool any_ = false;
    DrawnTextBox box_;
};

/// The magnitude of a 32-bit value; the most negative one keeps all its digits.
std::uint32_t Magnitude(std::int32_t value)
{
    // Subtracts in unsigned arithmetic because negating -2147483648 as a signed value would
    // overflow; here it gives 2147483648.
    return value < 0 ? 0u - std::uint32_t(value) : std::uint32_t(value);
}

} // namespace

// Each caller that gets a drawer calls ResetState on it once its drawing is done; a null result
// means there is nothing to draw with or to reset.
Graphics::IKavraSpriteDraw* CBmpFont::BeginDrawing(const float* color) const
{
    Graphics::IKavraSpriteDraw* drawer = renderer_ ? renderer_->GetSpriteDraw() : nullptr;
    if (!drawer)
        return nullptr;
    drawer->SetBlendMode(Graphics::kKaBlendAlpha);
    drawer->SetTextureMode(Graphics::kKaTextureModulate);
    drawer->SetColor(color);
    return drawer;
}

void CBmpFont::DrawGlyph(Graphics::IKavraSpriteDraw* drawer, const CharDesc& glyph, float x, float y,
                         float scale) const
{
    // A glyph whose page has no texture is skipped here, while the caller still advances past it.
    Graphics::IKavraTexture* page = GetPage(glyph.page);
    if (!page)
        return;
    const Graphics::KaRectF destination = GlyphBox(glyph, x, y, scale);
    const Graphics::KaRectF source{glyph.x0, glyph.y0, glyph.x1, glyph.y1};
    drawer->Draw(page, &destination, &source);
}

// Walks the text once, turning each key into a move of the pen or a drawn glyph. The limit is
// tested only between characters, against the byte offset of the next one: with a limit of 4, a
// two-byte character starting at offset 3 is still drawn whole.
template <class Limit>
void CBmpFont::LayOut(const char* text, const float* position, const float* color, float scale, float spacing,
                      float lineAdvance, Limit withinLimit)
{
    Graphics::IKavraSpriteDraw* drawer = BeginDrawing(color);
    if (!drawer)
        return;
    float x = position[0], y = position[1];
    const auto* start = reinterpret_cast<const std::uint8_t*>(text);
    const std::uint8_t* cursor = start;
    TextBoxGatherer gathered(drawer, color);
    while (withinLimit(std::uintptr_t(cursor - start))) {
        const std::uint32_t key = NextKey(cursor);
        if (key == 0)
            break;
        if (key == kLineFeed) {
            x = position[0];
            y += lineAdvance;
        } else if (key == kSpace) {
            // The half is an integer division before scaling: size 25 at scale 1.5 moves 12 * 1.5
            // = 18.
            x += (size_ / 2) * scale;
        } else if (key == kFullWidthSpace) {
            x += size_ * scale;
        } else if (const CharDesc* glyph = FindGlyph(key)) {
            DrawGlyph(drawer, *glyph, x, y, scale);
            gathered.Add(GlyphBox(*glyph, x, y, scale));
            x += glyph->xadvance * scale;
        } else {
            // A character without a glyph leaves a gap as wide as the font size, whereas
            // GetTextWidth counts only the spacing for it.
            x += size_ * scale;
        }
        // Spacing is in final units and is not multiplied by scale.
        x += spacing;
    }
    gathered.Finish(start, cursor);
    drawer->ResetState();
}

void CBmpFont::DrawText(const char* text, const float* position, const float* color, std::uint32_t byteLimit,
                        float spacing)
{
    // The limit is a count of bytes from the start, so no end pointer can wrap around.
    LayOut(text, position, color, 1.0f, spacing, float(lineHeight_),
           [byteLimit](std::uintptr_t offset) { return offset < byteLimit; });
}

void CBmpFont::DrawTextScaled(const char* text, const float* position, const float* color, float scale,
                              float spacing, float lineGap)
{
    LayOut(text, position, color, scale, spacing, lineHeight_ * scale + lineGap,
           [](std::uintptr_t) { return true; });
}

void CBmpFont::DrawNumber(std::int32_t value, const float* position, const float* color, float spacing)
{
    Graphics::IKavraSpriteDraw* drawer = BeginDrawing(color);
    if (!drawer)
        return;
    // Ten digits and a minus sign fill the buffer exactly; no terminating zero is stored.
    char digits[kMaxDigits + 1];
    int count = 0;
    // Digits are produced from the last to the first, so 407 is stored as 7, 0, 4. The count == 0
    // test makes the value 0 yield one digit.
    for (std::uint32_t rest = Magnitude(value); count == 0 || rest != 0; rest /= 10)
        digits[count++] = char(kDigitZero + rest % 10);
    // Stored last so that it is drawn first, as the loop below empties the buffer from its end.
    if (value < 0)
        digits[count++] = char(kMinus);
    float x = position[0];
    const float y = position[1];
    TextBoxGatherer gathered(drawer, color);
    // The digits lie reversed in the buffer, so the log gets its own readable text, built only
    // while it records.
    const std::string shown = TextBoxLog::Recording() ? std::to_string(value) : std::string();
    while (count > 0) {
        if (const CharDesc* glyph = FindGlyph(std::uint8_t(digits[--count]))) {
            DrawGlyph(drawer, *glyph, x, y, 1.0f);
            gathered.Add(GlyphBox(*glyph, x, y, 1.0f));
            x += glyph->xadvance;
        }
        x += spacing;
    }
    gathered.Finish(reinterpret_cast<const std::uint8_t*>(shown.data()),
                    reinterpret_cast<const std::uint8_t*>(shown.data() + shown.size()));
    drawer->ResetState();
}

// Draws from the last digit leftwards, which needs no width measured beforehand. With advance 8
// and spacing 1, the value 42 at x 100 puts the 2 at 92 and the 4 at 83.
void CBmpFont::DrawNumberRightAligned(std::int32_t value, const float* position, const float* color,
                                      float spacing)
{
    Graphics::IKavraSpriteDraw* drawer = BeginDrawing(color);
    if (!drawer)
        return;
    float x = position[0];
    const float y = position[1];
    TextBoxGatherer gathered(drawer, color);
    const std::string shown = TextBoxLog::Recording() ? std::to_string(value) : std::string();
    std::uint32_t rest = Magnitude(value);
    for (;;) {
        const std::uint32_t digit = rest % 10;
        rest /= 10;
        if (const CharDesc* glyph = FindGlyph(kDigitZero + digit)) {
            // The pen moves before drawing, since x marks the right end of the digit's advance and
            // DrawGlyph takes the left one.
            x -= glyph->xadvance;
            DrawGlyph(drawer, *glyph, x, y, 1.0f);
            gathered.Add(GlyphBox(*glyph, x, y, 1.0f));
        }
        // Tested after a digit is drawn, so 0 still shows one digit, and before the spacing, so
        // none is added beyond the leading digit.
        if (rest == 0)
            break;
        x -= spacing;
    }
    if (value < 0)
        if (const CharDesc* minus = FindGlyph(kMinus)) {
            // The sign goes left of the leading digit with one spacing between them: with the 4 at
            // 83, an advance of 6 and spacing 1 put it at 76.
            DrawGlyph(drawer, *minus, x - (minus->xadvance + spacing), y, 1.0f);
            gathered.Add(GlyphBox(*minus, x - (minus->xadvance + spacing), y, 1.0f));
        }
    gathered.Finish(reinterpret_cast<const std::uint8_t*>(shown.data()),
                    reinterpret_cast<const std::uint8_t*>(shown.data() + shown.size()));
    drawer->ResetState();
}

std::int32_t CBmpFont::GetTextWidth(const char* text, std::int32_t spacing) const
{
    std::int32_t width = 0;
    const auto* cursor = reinterpret_cast<const std::uint8_t*>(text);
    // NextKey splits the text as it does for drawing, so two-byte characters count once.
    for (std::uint32_t key = NextKey(cursor); key != 0; key = NextKey(cursor)) {
        if (key == kSpace)
            width += size_ / 2;
        else if (key == kFullWidthSpace)
            width += size_;
        else if (const CharDesc* glyph = FindGlyph(key))
            width += glyph->xadvance;
        // Spacing follows the last character too: two glyphs of advance 10 around a space in a
        // font of size 20, with spacing 1, give 33.
        width += spacing;
    }
    return width;
}

} // namespace Kavra::FontLib
