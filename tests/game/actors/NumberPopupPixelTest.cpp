// A damage number drawn with the game's own font on the real renderer, over a floor as pale as
// the palest the dungeons lay: its white digits must stand out through a dark rim.

#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CBmpFont.h"
#include "game/actors/NumberPopups.h"
#include "platform/picture/Picture.h"
#include "support/FakeFloorObject.h"
#include "support/ObjectPassFrame.h"
#include "support/OffscreenGraphics.h"
#include "support/ProgramDataFile.h"

#include <gtest/gtest.h>

namespace {

namespace FA = Kavra::FileArchiver;

TEST(NumberPopupPixels, ADamageNumberReadsOnAPaleFloorThroughItsDarkRim)
{
    Kavra::Testing::OffscreenGraphics offscreen;
    ASSERT_TRUE(offscreen.Ready());
    ASSERT_TRUE(Kavra::Testing::OpenProgramDataFile()) << Kavra::Testing::ProgramDataFilePath();
    Kavra::FontLib::CBmpFont font; // the program's first font, the one the floor's numbers use
    {
        FA::KaArchiveManager bank;
        ASSERT_TRUE(bank.OpenFromArchive(&FA::GetDataArchive(), "font.cat", &FA::kArchiveKeyByte));
        ASSERT_TRUE(bank.IsCompressedEach() || bank.PreloadAll());
        const auto bytes = FA::ReadArchiveData(&bank, 0);
        ASSERT_TRUE(bytes);
        font.SetRenderer(offscreen.renderer);
        ASSERT_TRUE(font.Load(bytes.Data(), bytes.Size()));
    }

    std::uint32_t ids = 0;
    FakeFloorObject owner(ids, kGameObjActor);
    owner.position = {640, 500};
    NumberPopups popups;
    popups.Bind(&owner, &font);
    popups.Add(kPopupDamage, 88, 0);
    popups.Update(0.01f);
    const auto placed = popups.Place({0, 0});
    ASSERT_EQ(placed.size(), 1u);

    // A pale floor (the sample dungeon's light stone), then the number over it.
    constexpr std::uint8_t kFloor[3] = {0xE4, 0xDA, 0xD2};
    auto* renderer = offscreen.renderer;
    ASSERT_EQ(renderer->Clear(Kavra::Graphics::kKaClearTarget,
                              0xFF000000u | kFloor[0] << 16 | kFloor[1] << 8 | kFloor[2], 1.0f, 0),
              Kavra::Graphics::kKaOk);
    renderer->BeginScene();
    renderer->GetSpriteDraw()->Begin();
    popups.Draw({0, 0});
    renderer->GetSpriteDraw()->End();
    renderer->EndScene();
    platform::picture::Picture frame;
    ASSERT_TRUE(offscreen.ReadFrame(frame));
    font.Unload();
    FA::GetDataArchive().Close();

    // Round the number's place: white digit pixels, and dark pixels that set them off from
    // the floor. Each lit digit pixel has a dark one within the rim's reach.
    const int left = static_cast<int>(placed[0].at.x) - 60, top = static_cast<int>(placed[0].at.y) - 10;
    const auto luma = [&](int x, int y) {
        const std::uint8_t* p = Kavra::Testing::FramePixel(frame, x, y);
        return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
    };
    int white = 0, dark = 0, unrimmed = 0;
    for (int y = top; y < top + 100; ++y)
        for (int x = left; x < left + 160; ++x) {
            const int value = luma(x, y);
            dark += value < 60;
            if (value < 245)
                continue;
            ++white;
            bool rimmed = false;
            for (int dy = -3; dy <= 3 && !rimmed; ++dy)
                for (int dx = -3; dx <= 3 && !rimmed; ++dx)
                    rimmed = luma(x + dx, y + dy) < 60;
            // A pixel deep inside a stroke is far from its rim; only the edge of a stroke must
            // border the rim, so count those lying next to the floor's own colour.
            bool onEdge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int next = luma(x + dx, y + dy);
                    onEdge = onEdge || (next < 245 && next > 60);
                }
            unrimmed += onEdge && !rimmed;
        }
    EXPECT_GT(white, 100) << "the digits are drawn";
    EXPECT_GT(dark, white / 2) << "the digits carry a dark rim";
    EXPECT_EQ(unrimmed, 0) << "a digit's edge meets the pale floor without a rim between";
}

} // namespace
