// Sprite banks on the real renderer: pictures decoded by worker jobs while the game thread
// draws every frame with whatever is ready, then read back from the off-screen frame.

#include "BankFixtures.h"

#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/graphics/KaDXTexture.h"
#include "engine/graphics/KaGraphics.h"
#include "engine/graphics/KaTexture.h"
#include "engine/media/CTexCache.h"
#include "support/OffscreenGraphics.h"
#include "platform/gl/OffscreenGlWindow.h"
#include "platform/picture/Picture.h"

#include <memory>

namespace Kavra::Testing {
namespace {

// Runs the banks against the off-screen renderer instead of the fake one.
// CTexCacheContainer::SetRenderer is static, so the renderer set here serves every bank a test
// makes.
class CTexCacheDrawTest : public BankFixture {
protected:
    void SetUp() override
    {
        BankFixture::SetUp();
        // A failure here ends SetUp with both pointers still null; the test body is then skipped,
        // but TearDown still runs.
        ASSERT_TRUE(offscreen.Ready());
        graphics = offscreen.graphics;
        realRenderer = offscreen.renderer;
        CTexCacheContainer::SetRenderer(realRenderer);
    }
    void TearDown() override
    {
        // The pool goes before the renderer is taken away, because load jobs create their textures
        // through it.
        WorkerThreadPool::Destroy();
        CTexCacheContainer::SetRenderer(nullptr);
        BankFixture::TearDown();
    }

    OffscreenGraphics offscreen;
    IKavraGraphics* graphics = nullptr;
    IKavraRenderer* realRenderer = nullptr;
};

TEST_F(CTexCacheDrawTest, BanksLoadedByWorkersDrawWhenReady)
{
    WorkerThreadPool::Create();
    constexpr int kBanks = 200;
    std::vector<std::unique_ptr<CTexCacheContainer>> banks;
    std::vector<CTexCache*> entries;
    for (int i = 0; i < kBanks; ++i) {
        // Each object has its own bank, so all 200 loads are separate; even objects use key 0 and
        // odd ones key 1.
        banks.push_back(std::make_unique<CTexCacheContainer>("built.cat", true));
        entries.push_back(banks.back()->Acquire(i % 2, true));
    }
    IKavraSpriteDraw* drawer = realRenderer->GetSpriteDraw();
    int drawn = 0;
    platform::picture::Picture frame;
    for (bool idle = false; !idle;) {
        // Idle is read before drawing, so the last frame starts with every load finished. Read
        // after drawing, it could end the loop on a frame that had skipped a late texture.
        idle = WorkerThreadPool::IsIdle();
        drawn = 0;
        ASSERT_EQ(realRenderer->Clear(kKaClearTarget, 0xFF000000, 1.0f, 0), kKaOk);
        ASSERT_EQ(realRenderer->BeginScene(), kKaOk);
        ASSERT_EQ(drawer->Begin(), kKaOk);
        for (int i = 0; i < kBanks; ++i) {
            // Object i: the last picture of its entry, one pixel per object along row 10.
            CTexCache* entry = entries[i];
            IKavraTexture* texture = entry->TryGetTexture(i % 2 == 0 ? 1 : 0);
            if (!texture)
                continue;
            const KaRectF destination{float(i), 10, float(i + 1), 11};
            const KaRectF source{1, 0, 2, 1}; // the blue texel
            drawer->Draw(texture, &destination, &source);
            ++drawn;
        }
        drawer->End();
        realRenderer->EndScene();
    }
    EXPECT_EQ(drawn, kBanks);
    ASSERT_TRUE(offscreen.ReadFrame(frame));
    for (int i = 0; i < kBanks; i += 37) {
        // Four bytes per pixel: object 37 is at (10 * width + 37) * 4. The step of 37 samples both
        // even and odd objects, and the black clear cannot supply the blue.
        const std::uint8_t* texel = &frame.rgba[(std::size_t(10) * frame.width + i) * 4];
        EXPECT_EQ(texel[0], 0) << i;
        EXPECT_EQ(texel[2], 255) << i;
    }
    for (int i = 0; i < kBanks; ++i)
        banks[i]->Release(i % 2);
}

} // namespace
} // namespace Kavra::Testing
