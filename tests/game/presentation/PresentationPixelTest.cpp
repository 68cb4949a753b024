// Cut-in 0 and the alarm tint on the real renderer, from the pictures their tools draw: the
// frame is read back and kept as "cutin0_and_tint.png" beside the test program.

#include "cutin/CutInLayouts.h"
#include "dungeoncommon/AlarmOverlay.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CTexCacheContainer.h"
#include "game/presentation/CPandaemonium.h"
#include "game/presentation/CutInManager.h"
#include "platform/picture/PictureCodec.h"
#include "spritebank/SpriteBank.h"
#include "support/ObjectPassFrame.h"
#include "support/OffscreenGraphics.h"
#include "support/TestDataArchive.h"
#include "support/TestOutputs.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::vector<std::uint8_t> InterfaceBank()
{
    advpictures::Canvas texture(768, 512);
    dungeoncommon::PaintAlarmOverlay(texture);
    return spritebank::BuildNestedBank({{{"00.png", texture.EncodePng()}}}, {});
}

TEST(PresentationPixelTest, CutInZeroOverThePulsingTint)
{
    using namespace Kavra::Graphics;
    Kavra::Testing::OffscreenGraphics offscreen;
    ASSERT_TRUE(offscreen.Ready());
    Kavra::CTexCacheContainer::SetRenderer(offscreen.renderer);
    {
        TestDataArchive archive{{{"cutin.cat", cutin::BuildCutInBank(cutin::LayoutsFromTable(), {})},
                                 {"dungeon_common.cat", InterfaceBank()}}};
        Kavra::CTexCacheContainer common("dungeon_common.cat", true);
        CPandaemonium overlay(offscreen.renderer, common.Acquire(0, false), nullptr);
        CutInManager cutIns;
        overlay.RestorePulse(); // the tint alone, at its strongest
        cutIns.Play(0);
        for (int frame = 0; frame < 24; ++frame) // 0.4 s: the copies are still sliding in
            cutIns.Update(1.0f / 60);

        IKavraRenderer* renderer = offscreen.renderer;
        IKavraSpriteDraw* drawer = renderer->GetSpriteDraw();
        ASSERT_EQ(renderer->Clear(kKaClearTarget, 0xFF000000, 1.0f, 0), kKaOk);
        ASSERT_EQ(renderer->BeginScene(), kKaOk);
        ASSERT_EQ(drawer->Begin(), kKaOk);
        overlay.Draw(*drawer);
        cutIns.Draw(*drawer);
        drawer->End();
        renderer->EndScene();
        platform::picture::Picture frame;
        ASSERT_TRUE(offscreen.ReadFrame(frame));
        platform::picture::SavePictureFile(frame, test::TestOutputPath("cutin0_and_tint.png"), platform::picture::ImageFileFormat::Png);

        // The tint reddens the corner, which no cut-in part reaches.
        const std::uint8_t* corner = Kavra::Testing::FramePixel(frame, 20, 20);
        EXPECT_GT(corner[0], 40);
        EXPECT_LT(corner[1], corner[0] / 2);
        // The banner's white letters sit in the middle of the screen, on top of everything.
        int bright = 0;
        for (int x = 400; x < 880; ++x) {
            const std::uint8_t* pixel = Kavra::Testing::FramePixel(frame, x, 346);
            bright += pixel[0] > 220 && pixel[1] > 220 && pixel[2] > 220;
        }
        EXPECT_GT(bright, 20);
    }
    Kavra::CTexCacheContainer::SetRenderer(nullptr);
}

} // namespace
