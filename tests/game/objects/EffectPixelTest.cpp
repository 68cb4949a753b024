// Effects drawn from a bank made by the effect sheet tool, on the real renderer: the frame is
// read back from the off-screen picture and kept as "effects.png" beside the test.

#include "effectsheet/RecordLayout.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CTexCacheContainer.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/EffectRecord.h"
#include "game/objects/GameObjDrawView.h"
#include "platform/picture/PictureCodec.h"
#include "support/ObjectPassFrame.h"
#include "support/OffscreenGraphics.h"
#include "support/TestDataArchive.h"
#include "support/TestOutputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

class EffectPixelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(offscreen.Ready());
        Kavra::CTexCacheContainer::SetRenderer(offscreen.renderer);
        // The bank holds the sheets of effects 0 to 3 as entries 0 to 3.
        std::vector<effectsheet::SheetLayout> layouts;
        for (std::int32_t id = 0; id < 4; ++id)
            layouts.push_back(effectsheet::RecordLayout(id, *EffectRecord::Find(id)));
        archive = std::make_unique<TestDataArchive>(std::vector<TestDataArchive::Entry>{
            {"effect.cat", effectsheet::BuildEffectBank(layouts, {})},
            {"actor.spk", TestDataArchive::ScriptPack({"Status = {}"})},
        });
        ASSERT_TRUE(manager.LoadResources(0, nullptr));
    }
    void TearDown() override
    {
        manager.ClearAll(false);
        Kavra::CTexCacheContainer::SetRenderer(nullptr);
    }

    platform::picture::Picture DrawFrame() { return Kavra::Testing::DrawObjectPassFrame(offscreen, manager); }

    static const std::uint8_t* Pixel(const platform::picture::Picture& frame, int x, int y)
    {
        return Kavra::Testing::FramePixel(frame, x, y);
    }

    Kavra::Testing::OffscreenGraphics offscreen;
    std::unique_ptr<TestDataArchive> archive;
    std::uint32_t counter = 0;
    CGameObjManager manager{counter};
};

TEST_F(EffectPixelTest, EffectsShowTheirOwnFramesFromTheBank)
{
    // Effect 0 (64 frames of 128 x 128) twice: on its first frame, whose burst is small, and
    // reversed, which starts on its last frame, whose burst is wide.
    CEffect* first = manager.CreateEffect(0);
    first->SetPosition(200, 200);
    first->SetAnim(0);
    CEffect* last = manager.CreateEffect(0);
    last->SetPosition(500, 200);
    last->reversed = true;
    last->SetAnim(0);
    // Effect 2, drawn additively and faded.
    CEffect* faded = manager.CreateEffect(2);
    faded->SetPosition(800, 400);
    faded->blendMode = 3;
    faded->alpha = 128;
    faded->SetAnim(0);
    ASSERT_NE(first->GetTexture(), nullptr);

    const platform::picture::Picture frame = DrawFrame();
    platform::picture::SavePictureFile(frame, test::TestOutputPath("effects.png"), platform::picture::ImageFileFormat::Png);

    std::uint8_t colour[3];
    effectsheet::EffectColour(0, colour);
    // The burst's middle, in the effect's colour (a little see-through on the black frame).
    const std::uint8_t* middle = Pixel(frame, 200, 200);
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(middle[channel], colour[channel] * 230 / 255, 12) << channel;
    // 60 pixels right of the centre: outside the first frame's burst, on the last one's ring,
    // which leaves the middle clear.
    const std::uint8_t* small = Pixel(frame, 260, 200);
    EXPECT_EQ(small[0] + small[1] + small[2], 0);
    const std::uint8_t* wide = Pixel(frame, 560, 200);
    EXPECT_GT(wide[0] + wide[1] + wide[2], 40);
    const std::uint8_t* cleared = Pixel(frame, 500, 200);
    EXPECT_EQ(cleared[0] + cleared[1] + cleared[2], 0);
    // Effect 2 shows, dimmer than its own colour.
    std::uint8_t other[3];
    effectsheet::EffectColour(2, other);
    int brightest = 0;
    for (int y = 340; y < 460; ++y)
        for (int x = 740; x < 860; ++x) {
            const std::uint8_t* p = Pixel(frame, x, y);
            brightest = std::max(brightest, p[0] + p[1] + p[2]);
        }
    EXPECT_GT(brightest, 0);
    EXPECT_LT(brightest, other[0] + other[1] + other[2]);
    // Blend mode and colour are back to the drawer's defaults.
    EXPECT_EQ(offscreen.renderer->GetSpriteDraw()->GetBlendMode(), 2u);
}

/// The largest distance from the frame's middle of any texel a frame of the effect shows, over
/// its frames, and how many texels its fullest frame covers.
struct Reach {
    float farthest = 0;
    int covered = 0;
};

Reach ReachOf(std::int32_t id)
{
    const effectsheet::SheetLayout layout = effectsheet::RecordLayout(id, *EffectRecord::Find(id));
    const effectsheet::Bytes rgba = effectsheet::DrawSheet(layout);
    Reach reach;
    for (const std::int32_t cell : layout.cells) {
        const std::int32_t left = (cell % layout.columns) * layout.frameWidth;
        const std::int32_t top = (cell / layout.columns) * layout.frameHeight;
        int covered = 0;
        for (std::int32_t y = 0; y < layout.frameHeight; ++y)
            for (std::int32_t x = 0; x < layout.frameWidth; ++x)
                if (rgba[(static_cast<std::size_t>(top + y) * layout.sheetWidth + left + x) * 4 + 3] != 0) {
                    ++covered;
                    reach.farthest = std::max(reach.farthest, std::hypot(x + 0.5f - layout.frameWidth / 2.0f,
                                                                         y + 0.5f - layout.frameHeight / 2.0f));
                }
        reach.covered = std::max(reach.covered, covered);
    }
    return reach;
}

TEST(EffectPictures, AHitSparkStaysWithinItsCellAndNoEffectHidesItsFrame)
{
    // The strike's hit (81) and the counter's are drawn at 1.5 times their frame: the spark
    // stays within half a cell of its middle.
    EXPECT_LT(ReachOf(81).farthest * 1.5f, 50.0f);
    // A hit, a death's fade (46), a boss's quake (215) and beam (218): none covers more than a
    // third of its frame at any frame, so what stands under it still shows.
    for (const std::int32_t id : {81, 46, 215, 218, 0, 1, 2, 3}) {
        const EffectRecord& record = *EffectRecord::Find(id);
        EXPECT_LT(ReachOf(id).covered * 3, record.frameWidth * record.frameHeight) << id;
    }
}

} // namespace
