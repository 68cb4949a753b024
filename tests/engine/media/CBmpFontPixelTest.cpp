// A Japanese line drawn with a font generated from the build machine's CJK font, on Mesa's
// software rasteriser: the lit pixels of every glyph lie in the box its metrics give.

#include "bmfont/BmFontBuilder.h"
#include "bmfont/Cp932CharacterSet.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/graphics/KaDXTexture.h"
#include "engine/graphics/KaGraphics.h"
#include "engine/graphics/KaTexture.h"
#include "engine/media/CBmpFont.h"
#include "support/OffscreenGraphics.h"
#include "platform/gl/OffscreenGlWindow.h"
#include "platform/picture/Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace Kavra::Graphics {
namespace {

using FontLib::CBmpFont;

// Starts inside out, so an empty box contains no point and the first Add sets all four edges to
// that point.
struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN; // right, bottom inclusive
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    void Add(int x, int y)
    {
        left = std::min(left, x), top = std::min(top, y);
        right = std::max(right, x), bottom = std::max(bottom, y);
    }
};

class CBmpFontPixelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(offscreen.Ready());
        graphics = offscreen.graphics;
        renderer = offscreen.renderer;
    }
    void TearDown() override
    {
        // The pages go while the offscreen graphics that made them are still up.
        font.Unload();
    }

    // The checks in here are EXPECT and not ASSERT, since ASSERT returns without a value and so
    // cannot be used in a function that returns a picture.
    platform::picture::Picture DrawFrame(const char* text, const float* position, float spacing)
    {
        const float white[4] = {1, 1, 1, 1};
        IKavraSpriteDraw* drawer = renderer->GetSpriteDraw();
        // The opaque black background lets the test take any pixel with a non-zero red value as
        // part of a glyph.
        EXPECT_EQ(renderer->Clear(kKaClearTarget | kKaClearDepth, 0xFF000000, 1.0f, 0), kKaOk);
        EXPECT_EQ(renderer->BeginScene(), kKaOk);
        EXPECT_EQ(drawer->Begin(), kKaOk);
        font.DrawText(text, position, white, 0xFFFFFFFFu, spacing);
        drawer->End();
        renderer->EndScene();
        platform::picture::Picture frame;
        EXPECT_TRUE(offscreen.ReadFrame(frame));
        return frame;
    }

    ::Kavra::Testing::OffscreenGraphics offscreen;
    IKavraGraphics* graphics = nullptr;
    IKavraRenderer* renderer = nullptr;
    CBmpFont font;
};

TEST_F(CBmpFontPixelTest, GlyphsLightExactlyTheBoxesOfTheirMetrics)
{
    const char* utf8 = reinterpret_cast<const char*>(u8"日本語の文字を描く");
    bmfont::BmFontOptions options;
    options.pixelSize = 32;
    options.pageSide = 64; // several pages, so the page of each glyph matters
    options.ids = bmfont::CharactersOfText(utf8);
    const std::vector<std::uint8_t> bytes = bmfont::BuildFontArchive(options);
    font.SetRenderer(renderer);
    ASSERT_TRUE(font.Load(bytes.data(), std::uint32_t(bytes.size())));
    // With a single page, a glyph drawn from the wrong page could go unnoticed.
    ASSERT_GT(font.GetPageCount(), 1);

    const char text[] = "日本語の文字を描く"; // Shift-JIS in the program
    const float position[2] = {40, 100};
    const float spacing = 4;
    const platform::picture::Picture frame = DrawFrame(text, position, spacing);
    ASSERT_EQ(frame.width, 1280u);

    // Where each glyph should land, walking the text as the font does.
    std::vector<Box> expected;
    float x = position[0];
    // Each character of this text takes two bytes in Shift-JIS, so steps of 2 stay on character
    // borders and meet the final zero.
    for (std::size_t i = 0; text[i]; i += 2) {
        const auto* pair = reinterpret_cast<const std::uint8_t*>(text + i);
        // The first byte goes into the low half of the key, as in memory: the bytes 0x82 0xA0
        // would give 0xA082.
        const CBmpFont::CharDesc* glyph = font.FindGlyph(pair[0] | std::uint32_t(pair[1]) << 8);
        ASSERT_NE(glyph, nullptr);
        Box box;
        box.left = int(x) + glyph->xoffset;
        box.top = int(position[1]) + glyph->yoffset;
        // x1 and y1 lie one past the glyph while Box edges are inclusive, hence the -1: a glyph 20
        // wide at left 40 ends at 59.
        box.right = box.left + int(glyph->x1 - glyph->x0) - 1;
        box.bottom = box.top + int(glyph->y1 - glyph->y0) - 1;
        expected.push_back(box);
        // The spacing is added after each glyph, on top of its own advance; leaving it out would
        // shift each later box 4 pixels further from its glyph.
        x += glyph->xadvance + spacing;
    }

    std::vector<Box> lit(expected.size());
    for (int py = 0; py < int(frame.height); ++py)
        for (int px = 0; px < int(frame.width); ++px) {
            // Four bytes per pixel, and the first is red. The text is white on black, so one
            // channel is enough to tell lit from unlit.
            if (frame.rgba[(std::size_t(py) * frame.width + px) * 4] == 0)
                continue;
            const auto owner = std::find_if(expected.begin(), expected.end(),
                                            [&](const Box& box) { return box.Contains(px, py); });
            // This must stop the test, because the index computed from owner below would otherwise
            // lie past the end of lit.
            ASSERT_NE(owner, expected.end()) << "lit pixel outside every glyph box at " << px << ", " << py;
            lit[std::size_t(owner - expected.begin())].Add(px, py);
        }
    // The rendered outlines touch the edges of their bitmaps, give or take a faint edge texel.
    constexpr int kEdge = 1;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("glyph " + std::to_string(i));
        // Only pixels inside the expected box were added, so these differences cannot be negative
        // for a glyph that was lit; they measure how far its pixels stay short of each edge.
        // Together with the check above, this catches glyphs that are shifted, cut off or drawn
        // too small.
        EXPECT_LE(lit[i].left - expected[i].left, kEdge);
        EXPECT_LE(lit[i].top - expected[i].top, kEdge);
        EXPECT_LE(expected[i].right - lit[i].right, kEdge);
        EXPECT_LE(expected[i].bottom - lit[i].bottom, kEdge);
    }
}

} // namespace
} // namespace Kavra::Graphics
