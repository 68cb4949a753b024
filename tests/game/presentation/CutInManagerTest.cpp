// The cut-in player on the bank its tool draws: trailing copies, their fading alphas, the
// background's two blends, replacement and completion.

#include "cutin/CutInLayouts.h"
#include "engine/media/CTexCacheContainer.h"
#include "engine/thread/WorkerThreadPool.h"
#include "game/presentation/CutInManager.h"
#include "support/FakeRenderer.h"
#include "support/TestDataArchive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class CutInManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { bank = new std::vector<std::uint8_t>(cutin::BuildCutInBank(cutin::LayoutsFromTable(), {})); }
    static void TearDownTestSuite()
    {
        delete bank;
        bank = nullptr;
    }
    void SetUp() override { Kavra::CTexCacheContainer::SetRenderer(renderer); }
    void TearDown() override
    {
        manager.reset();
        Kavra::CTexCacheContainer::SetRenderer(nullptr);
        renderer->Release();
    }
    void Run(float seconds)
    {
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60)
            manager->Update(1.0f / 60);
    }

    static std::vector<std::uint8_t>* bank;
    TestDataArchive archive{{{"cutin.cat", *bank}}};
    Kavra::Testing::FakeRenderer* renderer = new Kavra::Testing::FakeRenderer;
    std::unique_ptr<CutInManager> manager = std::make_unique<CutInManager>();
    Kavra::Testing::RecordingSpriteDrawer drawer;
};
std::vector<std::uint8_t>* CutInManagerTest::bank = nullptr;

TEST_F(CutInManagerTest, CardCutInTrailsFiveCopiesThatFadeByPlace)
{
    manager->Play(0);
    ASSERT_EQ(manager->Parts().size(), 6u);
    // Copy c of the row starts c x 0.08 s later.
    for (std::size_t c = 0; c < 5; ++c)
        EXPECT_NEAR(manager->Parts()[1 + c].positionKeys[1].start, 0.08f * static_cast<float>(c), 1e-6f) << c;

    Run(0.8f); // every copy has arrived and none fades yet
    manager->Draw(drawer);
    ASSERT_EQ(drawer.draws.size(), 7u);
    // The background twice, alpha blended then added.
    EXPECT_EQ(drawer.draws[0].blendMode, Kavra::Graphics::kKaBlendAlpha);
    EXPECT_EQ(drawer.draws[1].blendMode, Kavra::Graphics::kKaBlendAdditive);
    EXPECT_EQ(drawer.draws[0].texture, drawer.draws[1].texture);
    // Then parts 5 down to 1: a/32, a/16, a/8, a/4, a with a = 1.
    const float expected[] = {1.0f / 32, 1.0f / 16, 1.0f / 8, 1.0f / 4, 1.0f};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(drawer.draws[2 + i].color[3], std::floor(expected[i] * 255) / 255) << i;
    EXPECT_NE(drawer.draws[2].texture, drawer.draws[0].texture); // the row has its own picture
    EXPECT_EQ(drawer.blendMode, Kavra::Graphics::kKaBlendAlpha);
    EXPECT_FALSE(manager->HasFinished());
}

TEST_F(CutInManagerTest, ANewPlayReplacesAtOnceAndIdsOutsideTheTableAreRefused)
{
    manager->Play(0);
    Run(0.3f);
    manager->Play(5);
    EXPECT_EQ(manager->PlayingId(), 5);
    EXPECT_EQ(manager->Parts().size(), 4u); // three rows of one column and the background
    EXPECT_FLOAT_EQ(manager->Parts()[1].positionKeys[0].elapsed, 0);

    for (std::int32_t id : {-1, 6, 100}) {
        manager->Play(id);
        EXPECT_EQ(manager->PlayingId(), 5) << id;
        EXPECT_EQ(manager->Parts().size(), 4u) << id;
    }
    // The alarm draws every part at full factor, background first, no additive pass.
    Run(0.8f);
    manager->Draw(drawer);
    ASSERT_EQ(drawer.draws.size(), 4u);
    for (const auto& draw : drawer.draws)
        EXPECT_EQ(draw.blendMode, Kavra::Graphics::kKaBlendAlpha);
}

TEST_F(CutInManagerTest, ALoopingBackgroundStillEndsWithTheLastPart)
{
    manager->Play(2);
    ASSERT_TRUE(manager->Parts()[0].flags & AnimPart::LoopFrameKeys);
    Run(1.5f);
    EXPECT_FALSE(manager->HasFinished());
    Run(0.2f); // the last copy's keys end at 1.3 + 4 x 0.08 s
    EXPECT_TRUE(manager->HasFinished());
    EXPECT_FALSE(manager->Parts()[0].FrameKeysEnded());
    manager->Draw(drawer);
    EXPECT_EQ(manager->PlayingId(), -1);
    EXPECT_TRUE(manager->Parts().empty());
    drawer.ClearRecords();
    manager->Draw(drawer);
    EXPECT_TRUE(drawer.draws.empty());
}

TEST_F(CutInManagerTest, KeptCutInsPlayWithoutALoadOthersLoadAtOnceAndTheNextFloorGivesBackWhatItDoesNotKeep)
{
    manager->KeepForFloor(1u << 1 | 1u << 3);
    EXPECT_TRUE(manager->IsKept(1));
    EXPECT_TRUE(manager->IsKept(3));
    EXPECT_FALSE(manager->IsKept(2));
    WorkerThreadPool::WaitIdle(); // as the floor's start waits for its picture loads
    auto drawsPictures = [this] {
        drawer.ClearRecords();
        Run(0.5f);
        manager->Draw(drawer);
        if (drawer.draws.empty())
            return false;
        for (const auto& draw : drawer.draws)
            if (!draw.texture)
                return false;
        return true;
    };

    manager->Play(3);
    EXPECT_EQ(manager->LoadsAtPlay(), 0);
    EXPECT_TRUE(drawsPictures()) << "the queued load made the pictures";

    // Not kept: loaded at once as it plays, then kept for the rest of the floor.
    manager->Play(2);
    EXPECT_EQ(manager->LoadsAtPlay(), 1);
    EXPECT_TRUE(drawsPictures());
    manager->Play(2);
    EXPECT_EQ(manager->LoadsAtPlay(), 1);
    EXPECT_TRUE(manager->IsKept(2));

    // The next floor keeps 3 only: the playing 2 ends, 1 and 2 are given back, 3 is not reloaded.
    manager->KeepForFloor(1u << 3);
    EXPECT_TRUE(manager->HasFinished());
    EXPECT_FALSE(manager->IsKept(1));
    EXPECT_FALSE(manager->IsKept(2));
    manager->Play(3);
    manager->Play(1);
    EXPECT_EQ(manager->LoadsAtPlay(), 2);
    EXPECT_TRUE(drawsPictures());

    // Kept pictures outlive a lost device: given back with it, made again on reset.
    manager->OnLostDevice();
    manager->Play(3);
    EXPECT_FALSE(drawsPictures());
    manager->OnResetDevice();
    manager->Play(3);
    EXPECT_TRUE(drawsPictures());
    EXPECT_EQ(manager->LoadsAtPlay(), 2);
}

TEST_F(CutInManagerTest, WithoutTheBankTheCutInStillRunsAndDrawsNothing)
{
    CutInManager blind("missing.cat");
    blind.Play(1);
    blind.Update(0.5f);
    blind.Draw(drawer);
    EXPECT_TRUE(drawer.draws.empty());
    EXPECT_FALSE(blind.HasFinished());
    blind.Update(2.0f);
    EXPECT_TRUE(blind.HasFinished());
}

} // namespace
