#pragma once
// A bitmap font: glyph pictures on page textures, laid out by a binary BMFont description
// (version 3). The font's file is an archive held in memory: entry 0 the description,
// entries 1..n the pictures of its n pages. Text is Shift-JIS; a two-byte character is looked
// up by its two bytes read as a little-endian number.

#include "engine/media/binary_search_map.h"
#include "platform/ByteReader.h"

#include <cstdint>
#include <memory>

namespace Kavra::Graphics {
class IKavraRenderer;
class IKavraSpriteDraw;
class IKavraTexture;
} // namespace Kavra::Graphics

namespace Kavra::FileArchiver { class KaArchiveManager; }

namespace Kavra::FontLib {

class CBmpFont {
public:
    /// One glyph: its rectangle on its page (left, top, right, bottom in texels, the source
    /// rectangle of a draw as it stands) and its placement.
    struct CharDesc {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        std::int8_t xoffset = 0;
        std::int8_t yoffset = 0;
        std::uint8_t xadvance = 0;
        std::uint8_t page = 0;
    };

    CBmpFont();
    CBmpFont(const CBmpFont&) = delete;
    CBmpFont& operator=(const CBmpFont&) = delete;
    ~CBmpFont();

    /// The renderer that makes the page textures and draws; set before loading. Not owned.
    void SetRenderer(Graphics::IKavraRenderer* renderer) { renderer_ = renderer; }

    /// Loads description and pages from the font's archive bytes. False (font empty) without a
    /// renderer, when the archive or its entry 0 cannot be read, the description is damaged
    /// (magic, block sizes, a channel other than 15, a page number past the page count) or a
    /// page texture cannot be made.
    bool Load(const void* bytes, std::uint32_t size);
    /// Makes the page textures again after ReleasePages; a failure empties the whole font.
    bool LoadPages(const void* bytes, std::uint32_t size);
    /// Releases the page textures and keeps everything else (the device is being reset).
    void ReleasePages();
    /// Releases the pages, forgets every glyph and zeroes the metrics.
    void Unload();

    /// Draws text (Shift-JIS, zero-ended) from position {x, y} in colour {r, g, b, a}, at most
    /// byteLimit bytes (a character started before the limit is drawn whole), adding spacing
    /// after every character. A line feed starts the next line at x.
    void DrawText(const char* text, const float* position, const float* color, std::uint32_t byteLimit,
                  float spacing);
    /// DrawText with every metric times scale; lines are lineHeight * scale + lineGap apart.
    void DrawTextScaled(const char* text, const float* position, const float* color, float scale, float spacing,
                        float lineGap);
    /// The value in decimal from position, left-aligned.
    void DrawNumber(std::int32_t value, const float* position, const float* color, float spacing);
    /// The value in decimal, its last digit ending at the position's x.
    void DrawNumberRightAligned(std::int32_t value, const float* position, const float* color, float spacing);
    /// The advance of the text as one line; characters without a glyph count 0.
    std::int32_t GetTextWidth(const char* text, std::int32_t spacing) const;

    /// The glyph of a key, or null.
    const CharDesc* FindGlyph(std::uint32_t key) const;
    /// A page texture (no reference added), or null.
    Graphics::IKavraTexture* GetPage(std::uint32_t page) const;
    std::uint8_t GetSize() const { return size_; }
    std::uint8_t GetLineHeight() const { return lineHeight_; }
    std::uint8_t GetLargestAdvance() const { return largestAdvance_; }
    std::uint8_t GetPageCount() const { return pageCount_; }

private:
    bool ParseDescription(const std::uint8_t* bytes, std::uint32_t size);
    bool ParseChars(platform::ByteReader block);
    /// True when every glyph names a page below the page count.
    bool PagesExist() const;
    bool LoadPagesFrom(FileArchiver::KaArchiveManager& archive);
    void ReleasePageTextures();
    /// Sets the drawer's modes and colour for a text operation; null without a renderer.
    Graphics::IKavraSpriteDraw* BeginDrawing(const float* color) const;
    /// Draws the glyph with its top-left cell corner at (x, y), scaled; nothing without its page.
    void DrawGlyph(Graphics::IKavraSpriteDraw* drawer, const CharDesc& glyph, float x, float y, float scale) const;
    template <class Limit> void LayOut(const char* text, const float* position, const float* color, float scale,
                                       float spacing, float lineAdvance, Limit withinLimit);

    std::uint8_t size_ = 0;
    std::uint8_t lineHeight_ = 0;
    std::uint8_t largestAdvance_ = 0;
    std::uint8_t pageCount_ = 0;
    std::unique_ptr<Graphics::IKavraTexture*[]> pages_;
    std::unique_ptr<CharDesc[]> glyphs_;
    std::uint32_t glyphCount_ = 0;
    mutable System::binary_search_map<std::uint32_t, const CharDesc*> glyphMap_;
    Graphics::IKavraRenderer* renderer_ = nullptr;
};

} // namespace Kavra::FontLib
