// The interface on the real renderer with the data file's UI sheet and fonts, read back from
// the off-screen frame: the dialog's corners, a mirrored sprite and a line of text.

#include "support/OffscreenGraphics.h"

#include "app/ScriptPackRunner.h"
#include "dungeon/DrawIconTextLine.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CBmpFont.h"
#include "engine/media/CTexCache.h"
#include "engine/media/CTexCacheContainer.h"
#include "platform/picture/Picture.h"
#include "ui/DialogWindow.h"
#include "ui/MenuDrawing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

namespace FA = Kavra::FileArchiver;

// Fixture that loads the sheets and one font for each test and releases them afterwards. A failed
// assertion in SetUp skips the test body, but TearDown still runs, so it has to cope with a
// half-finished setup.
class UiPixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(offscreen.Ready());
        // The data file is looked for beside the test binary, found through Linux's /proc, so the
        // working directory does not matter.
        const auto data = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "morvandel4.dat";
        ASSERT_TRUE(FA::GetDataArchive().OpenFromFile(data.string(), &FA::kArchiveKeyByte)) << data;
        // The renderer is set on the class, not on one bank, so it has to be in place before the
        // bank loads a sheet and must be reset at the end, before the renderer goes away.
        Kavra::CTexCacheContainer::SetRenderer(offscreen.renderer);
        bank = std::make_unique<Kavra::CTexCacheContainer>("dungeon_common.cat", true);
        sheets = bank->Acquire(kUiSheetBankEntry, false);
        ASSERT_NE(sheets, nullptr);
        FA::KaArchiveManager fontBank;
        ASSERT_TRUE(OpenScriptPack(fontBank, "font.cat"));
        const auto bytes = FA::ReadArchiveData(&fontBank, 1);
        ASSERT_TRUE(bytes);
        font.SetRenderer(offscreen.renderer);
        ASSERT_TRUE(font.Load(bytes.Data(), bytes.Size()));
        ui.drawer = offscreen.renderer->GetSpriteDraw();
        // A single font stands where the interface expects an array, so an index above 0 would
        // read past it.
        ui.fonts = &font; // the dialog reads only the first font
        ui.sheets = sheets;
    }
    void TearDown() override
    {
        font.Unload();
        // The sheet is null when setup stopped early. Otherwise it is given back while its bank
        // still exists.
        if (sheets)
            bank->Release(kUiSheetBankEntry);
        bank.reset();
        Kavra::CTexCacheContainer::SetRenderer(nullptr);
        FA::GetDataArchive().Close();
    }
    /// Draws one frame on black and reads it back.
    void Frame(const std::function<void()>& draw)
    {
        auto* renderer = offscreen.renderer;
        // Opaque black is the background that Black() tests against, so a brighter pixel proves
        // that something was drawn there.
        ASSERT_EQ(renderer->Clear(Kavra::Graphics::kKaClearTarget, 0xFF000000, 1.0f, 0), Kavra::Graphics::kKaOk);
        renderer->BeginScene();
        ui.drawer->Begin();
        draw();
        ui.drawer->End();
        renderer->EndScene();
        ASSERT_TRUE(offscreen.ReadFrame(frame));
    }
    // Four bytes per pixel, row after row: in a frame 1280 wide, pixel (2, 1) starts at byte (1280
    // + 2) * 4 = 5128. Nothing checks the range, so callers must stay inside the frame.
    const std::uint8_t* At(int x, int y) const { return &frame.rgba[(std::size_t(y) * frame.width + std::size_t(x)) * 4]; }
    bool Black(int x, int y) const { return At(x, y)[0] < 8 && At(x, y)[1] < 8 && At(x, y)[2] < 8; }

    // Declared first so that it is destroyed last, after the bank and the font that use its
    // renderer.
    Kavra::Testing::OffscreenGraphics offscreen;
    std::unique_ptr<Kavra::CTexCacheContainer> bank;
    Kavra::CTexCache* sheets = nullptr;
    Kavra::FontLib::CBmpFont font;
    UiServices ui;
    platform::picture::Picture frame;
};

TEST_F(UiPixels, DialogCornersSitWhereItsLayoutPutsThem)
{
    DialogWindow dialog(ui);
    dialog.Show("AB\nC", DialogWindow::YesNo);
    Frame([&] { dialog.Draw(); });
    const int w = dialog.GetWidestLine() + 128;
    // Two line heights, because the shown text holds one line break.
    const int hd = font.GetLineHeight() * 2 + 136;
    // Adding 0.5 before the cast rounds to the nearest pixel: a width of 301 gives 489.5 and so x
    // = 490.
    const int x = static_cast<int>((1280 - w) * 0.5f + 0.5f), y = static_cast<int>((720 - hd) * 0.5f + 0.5f);
    // The frame's rim runs 3 to 6 texels inside the box; outside it the screen stays black.
    for (const auto& [px, py] : {std::pair{x + 4, y + 4}, std::pair{x + w - 5, y + 4}, std::pair{x + 4, y + hd - 5},
                                 std::pair{x + w - 5, y + hd - 5}}) {
        // The last pixel column is x + w - 1, so x + w - 5 lies as far inside the right edge as x
        // + 4 does inside the left.
        EXPECT_GT(At(px, py)[0], 150) << px << "," << py;
        EXPECT_GT(At(px, py)[1], 150) << px << "," << py;
    }
    EXPECT_TRUE(Black(x - 2, y - 2));
    EXPECT_TRUE(Black(x + w + 1, y + hd + 1));
    EXPECT_FALSE(Black(x + 12, y + hd / 2)) << "the window back fills the box";
}

TEST_F(UiPixels, AMirroredSpriteFacesTheOtherWay)
{
    static const KaRectF arrow{0, 0, 32, 32};
    const SpritePart part{&arrow, 100, 100, 32, 32, SpritePart::kMirrorX};
    Frame([&] {
        DrawSpritePart(part, *ui.drawer, ui.Sheet(1));
        DrawSpritePart({&arrow, 200, 100, 32, 32, 0}, *ui.drawer, ui.Sheet(1));
    });
    // The arrow points right: its head is wide at texel x 19 (rows 5 to 27) where the shaft
    // (rows 13 to 19) meets it. Mirrored, that column lands at screen x 112.
    EXPECT_FALSE(Black(219, 106));
    // Texel column c lands at 200 + c when plain and at 100 + 31 - c when mirrored. Column 12 is
    // empty in this row, so 212 and 119 must both stay black, while column 19 is lit at 219 and
    // 112.
    EXPECT_TRUE(Black(212, 106));
    EXPECT_FALSE(Black(112, 106));
    EXPECT_TRUE(Black(119, 106));
    EXPECT_FALSE(Black(126, 116)) << "the shaft";
}

TEST_F(UiPixels, ATextLineIsDrawnInItsTintInsideItsBox)
{
    const float red[4] = {1, 0, 0, 1};
    const int width = font.GetTextWidth("HELLO", 2);
    Frame([&] { DrawIconTextLine(*ui.drawer, red, font, "HELLO", 300, 200, 2); });
    int inside = 0, outside = 0;
    // The scan goes 20 pixels beyond the text box on each side, so ink that spills over is counted
    // as outside.
    for (int y = 180; y < 200 + font.GetLineHeight() + 20; ++y)
        for (int x = 280; x < 300 + width + 20; ++x) {
            const bool in = x >= 300 && x < 300 + width && y >= 200 && y < 200 + font.GetLineHeight();
            if (!Black(x, y)) {
                (in ? inside : outside) += 1;
                EXPECT_LT(At(x, y)[1], 40) << "red only";
            }
        }
    // A low bound is enough to prove that glyphs appeared, without tying the test to their exact
    // shapes.
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

} // namespace
