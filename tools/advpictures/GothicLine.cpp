/*
 * Draws one line of text in two passes: the first renders each glyph and sums the advances, as the
 * starting pen position depends on the whole width, and the second paints from left to right.
 */
#include "advpictures/GothicLine.h"

#include "bmfont/BmFontBuilder.h"
#include "bmfont/GlyphRasterizer.h"

#include <cstdint>
#include <vector>

namespace advpictures {

void GothicLine(Canvas& canvas, int cx, int cy, const std::u32string& text, int pixels, int shadow)
{
    bmfont::GlyphRasterizer font(bmfont::kDefaultFontPath, static_cast<std::uint32_t>(pixels));
    std::vector<bmfont::RenderedGlyph> glyphs(text.size());
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        font.Render(static_cast<std::uint32_t>(text[i]), glyphs[i]);
        width += glyphs[i].advance;
    }
    // With cy 100, ascender 28 and line height 32 the baseline is 112, so the line box spans 84 to
    // 116.
    const int baseline = cy + static_cast<int>(font.Ascender()) - static_cast<int>(font.LineHeight()) / 2;
    int pen = cx - width / 2;
    for (const bmfont::RenderedGlyph& glyph : glyphs) {
        canvas.PutCoverage(pen + glyph.left, baseline - glyph.top, static_cast<int>(glyph.width),
                           static_cast<int>(glyph.height), glyph.coverage.data(), {255, 255, 255, 255}, shadow);
        pen += glyph.advance;
    }
}

} // namespace advpictures
