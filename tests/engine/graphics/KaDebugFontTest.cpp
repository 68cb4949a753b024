// The debug font on Mesa's software rasteriser: text lands at its position in its colour,
// nested sprite passes, and formatted text drawn as it reads.

#include "GlRendererFixture.h"

#include "engine/graphics/KaDebugFont.h"
#include "engine/graphics/KaRenderer.h"

#include <gtest/gtest.h>

#include <functional>

namespace Kavra::Graphics {
namespace {

using platform::picture::Picture;

// Text is drawn with the renderer's own debug font and judged by the pixels it leaves, without
// comparing against stored pictures. Frame clears to black, opens the scene and then the font,
// runs the caller's drawing, closes both in reverse order and reads the render target. InkBox then
// reduces the picture to the bounds and the brightest colour of whatever isn't black. The font
// pointer is borrowed from the renderer and must be fetched again after a device restore.
class KaDebugFontTest : public Testing::GlRendererFixture {
protected:
    void SetUp() override
    {
        GlRendererFixture::SetUp();
        // The cast gives null if the renderer has no font or one of another class, and the
        // assertion stops the test in both cases.
        font = dynamic_cast<KaDebugFont*>(renderer->GetDebugFont());
        ASSERT_NE(font, nullptr);
    }

    /// Draws with the function inside a begun font over a black frame and reads the frame.
    Picture Frame(const std::function<void()>& draw)
    {
        EXPECT_EQ(renderer->Clear(kKaClearTarget, 0xFF000000, 1.0f, 0), kKaOk);
        EXPECT_EQ(renderer->BeginScene(), kKaOk);
        EXPECT_TRUE(font->Begin());
        draw();
        EXPECT_TRUE(font->End());
        renderer->EndScene();
        return Read(renderer->GetRenderTarget());
    }

    /// The box of pixels that are not black, as (left, top, right, bottom), and their colour.
    static std::array<int, 4> InkBox(const Picture& p, std::uint32_t* colour = nullptr)
    {
        // The start values lie outside the frame, so the first ink pixel replaces all four.
        // Without ink the box keeps right and bottom at -1. Right and bottom are inclusive.
        std::array<int, 4> box = {1 << 20, 1 << 20, -1, -1};
        for (std::uint32_t y = 0; y < p.height; ++y)
            for (std::uint32_t x = 0; x < p.width; ++x) {
                const std::uint8_t* q = &p.rgba[(std::size_t(y) * p.width + x) * 4];
                if (q[0] == 0 && q[1] == 0 && q[2] == 0)
                    continue;
                box = {std::min(box[0], int(x)), std::min(box[1], int(y)), std::max(box[2], int(x)), std::max(box[3], int(y))};
                // Keeps the ink with the largest channel sum, because pixels on the edge of a
                // letter can be dimmer than the text colour. The caller must set the colour to 0
                // first.
                if (colour && std::uint32_t(q[0] + q[1] + q[2]) > (*colour >> 16 & 255) + (*colour >> 8 & 255) + (*colour & 255))
                    *colour = std::uint32_t(q[0]) << 16 | std::uint32_t(q[1]) << 8 | q[2];
            }
        return box;
    }

    KaDebugFont* font = nullptr; // the renderer's own
};

TEST_F(KaDebugFontTest, TextLandsAtItsPositionInItsColour)
{
    const Picture frame = Frame([&] { EXPECT_TRUE(font->DrawString(100, 50, "Kavra", 0xFFFF0000)); });
    std::uint32_t colour = 0;
    const auto box = InkBox(frame, &colour);
    EXPECT_GE(box[0], 100);
    EXPECT_GE(box[1], 50);
    EXPECT_LE(box[3], 50 + KaDebugFont::kHeight);
    EXPECT_GT(box[2], box[0] + 20); // five letters
    // The mask keeps green and blue, which must both be zero for text in pure red.
    EXPECT_EQ(colour & 0x00FFFF, 0u);  // only red ink
    EXPECT_GT(colour >> 16, 128u);
}

TEST_F(KaDebugFontTest, FormattedPercentIsDrawnAsText)
{
    // The formatted result is "5%". If it were taken as a format a second time, its lone percent
    // sign would be misread and the pictures would differ.
    const Picture formatted = Frame([&] { font->DrawFormat(10, 10, 0xFFFFFFFF, "%d%%", 5); });
    const Picture plain = Frame([&] { font->DrawString(10, 10, "5%", 0xFFFFFFFF); });
    EXPECT_EQ(formatted.rgba, plain.rgba);
    // Two empty frames would also be equal; an empty one has its right edge at -1 and fails here.
    EXPECT_GE(InkBox(plain)[2], 10);
}

TEST_F(KaDebugFontTest, NestedBeginsEndTheSpritePassOnlyAtTheOutermostEnd)
{
    EXPECT_TRUE(font->Begin());
    EXPECT_TRUE(font->Begin());
    EXPECT_TRUE(font->End());
    // Two begins and one end leave one level open.
    EXPECT_EQ(font->GetSprite().GetNesting(), 1);
    EXPECT_TRUE(font->End());
    EXPECT_EQ(font->GetSprite().GetNesting(), 0);

    // A sprite that was never created refuses both calls, and a font can't be created on it. The
    // font then keeps its default height rather than the 12 asked for.
    KaDXSprite unmade;
    EXPECT_FALSE(unmade.Begin());
    EXPECT_FALSE(unmade.End());
    KaDXFont noFont(dynamic_cast<KaRenderer*>(renderer));
    EXPECT_FALSE(noFont.DrawString(0, 0, "x", 0xFFFFFFFF));
    EXPECT_FALSE(noFont.Create(&unmade, 12, "x"));
    EXPECT_EQ(noFont.GetHeight(), KaDXFont::kDefaultHeight);
}

TEST_F(KaDebugFontTest, TheRendererRemakesItsFontAfterAResetAndDropsItAtShutdown)
{
    KaGraphicsSettings settings = *renderer->GetSettings();
    ASSERT_EQ(renderer->RestoreDevice(&settings), kKaOk);
    // The restore makes a new font, so the pointer from SetUp is no longer used.
    font = dynamic_cast<KaDebugFont*>(renderer->GetDebugFont());
    ASSERT_NE(font, nullptr);
    const Picture frame = Frame([&] { EXPECT_TRUE(font->DrawString(40, 40, "after", 0xFFFFFFFF)); });
    EXPECT_GE(InkBox(frame)[0], 40);

    // Pairs with the Release at the end of the test. TearDown releases the device resources once
    // more, so a second call has to be harmless.
    renderer->AddRef(); // the fixture still holds it
    renderer->ReleaseDeviceResources();
    EXPECT_EQ(renderer->GetDebugFont(), nullptr);
    renderer->Release();
}

} // namespace
} // namespace Kavra::Graphics
