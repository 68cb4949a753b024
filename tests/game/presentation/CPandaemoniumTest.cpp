// The alarm overlay: its tint pulses with a 2 s period from the first presentation on, the
// trap's presentation replaces a running one, and drawing cuts the regions of the table.

#include "engine/media/CTexCacheContainer.h"
#include "game/presentation/CPandaemonium.h"
#include "support/FakeRenderer.h"
#include "support/RecordingSound.h"
#include "support/TestDataArchive.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CPandaemoniumTest : public ::testing::Test {
protected:
    static std::vector<std::uint8_t> CommonBank()
    {
        return kfapack::PackArchive({{"common", kfapack::PackArchive({{"t0", {'t', '0'}}}, {})}}, {});
    }
    void SetUp() override
    {
        Kavra::CTexCacheContainer::SetRenderer(renderer);
        bank = std::make_unique<Kavra::CTexCacheContainer>("dungeon_common.cat", true);
        entry = bank->Acquire(0, false);
        ASSERT_NE(entry, nullptr);
    }
    void TearDown() override
    {
        bank.reset();
        Kavra::CTexCacheContainer::SetRenderer(nullptr);
        renderer->Release();
    }
    void Run(CPandaemonium& overlay, float seconds)
    {
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60)
            overlay.Update(1.0f / 60);
    }

    TestDataArchive archive{{{"dungeon_common.cat", CommonBank()}}};
    Kavra::Testing::FakeRenderer* renderer = new Kavra::Testing::FakeRenderer;
    std::unique_ptr<Kavra::CTexCacheContainer> bank;
    Kavra::CTexCache* entry = nullptr;
};

TEST_F(CPandaemoniumTest, TintPulsesOnAfterTheAnnouncementEnds)
{
    CPandaemonium overlay(renderer, entry, nullptr);
    EXPECT_FALSE(overlay.PulseOn());
    overlay.Play(CPandaemonium::MonsterHouse);
    EXPECT_FLOAT_EQ(overlay.TintAlpha(), 0.7f);
    overlay.Update(0.5f);
    EXPECT_NEAR(overlay.TintAlpha(), 0.5f, 1e-5f);
    overlay.Update(0.5f);
    EXPECT_NEAR(overlay.TintAlpha(), 0.3f, 1e-5f);
    EXPECT_EQ(overlay.Playing(), CPandaemonium::MonsterHouse);

    Run(overlay, 2.0f); // 3 s: the announcement is over, the pulse is not
    EXPECT_EQ(overlay.Playing(), CPandaemonium::None);
    EXPECT_TRUE(overlay.PulseOn());
    EXPECT_NEAR(overlay.PulseTimer(), 1.0f, 1e-3f); // wrapped at 2 s
    Run(overlay, 1.0f);
    EXPECT_NEAR(overlay.TintAlpha(), 0.7f, 1e-3f);

    overlay.Stop();
    EXPECT_FALSE(overlay.PulseOn());
    overlay.RestorePulse();
    EXPECT_TRUE(overlay.PulseOn());
    EXPECT_EQ(overlay.Playing(), CPandaemonium::None);
}

TEST_F(CPandaemoniumTest, TheTrapPresentationReplacesTheRunningOneAndRestartsThePulse)
{
    RecordingSound sound;
    ASSERT_TRUE(sound.Open());
    CPandaemonium overlay(renderer, entry, &sound.manager);
    overlay.Play(CPandaemonium::MonsterHouse);
    Run(overlay, 0.6f);
    EXPECT_TRUE(sound.Started().empty()); // the announcement is silent
    overlay.Play(CPandaemonium::Trap);
    EXPECT_EQ(sound.Started(), std::vector<std::int32_t>{CPandaemonium::kTrapSe});
    EXPECT_EQ(overlay.Playing(), CPandaemonium::Trap);
    EXPECT_FLOAT_EQ(overlay.PulseTimer(), 0);
    Run(overlay, 1.2f); // the trap's two parts are over by 1.1 s
    EXPECT_EQ(overlay.Playing(), CPandaemonium::None);
    // Playing again starts the keys from their beginning.
    overlay.Play(CPandaemonium::Trap);
    overlay.Update(1.0f / 60);
    EXPECT_EQ(overlay.Playing(), CPandaemonium::Trap);
}

TEST_F(CPandaemoniumTest, DrawsTheTintThenEachPartOfThePresentation)
{
    CPandaemonium overlay(renderer, entry, nullptr);
    auto& drawer = *renderer->drawer;
    overlay.Draw(drawer);
    EXPECT_TRUE(drawer.draws.empty()); // nothing plays, no pulse

    overlay.Play(CPandaemonium::Trap);
    overlay.Update(0.5f);
    overlay.Draw(drawer);
    ASSERT_EQ(drawer.draws.size(), 3u);
    const auto& tint = drawer.draws[0];
    EXPECT_FLOAT_EQ(tint.destination.left, 640);
    EXPECT_FLOAT_EQ(tint.destination.top, 360);
    EXPECT_FLOAT_EQ(tint.source.left, 0);
    EXPECT_FLOAT_EQ(tint.source.top, 256);
    EXPECT_FLOAT_EQ(tint.source.right, 256);
    EXPECT_FLOAT_EQ(tint.source.bottom, 400);
    EXPECT_FLOAT_EQ(tint.pivotX, 128);
    EXPECT_FLOAT_EQ(tint.pivotY, 72);
    EXPECT_FLOAT_EQ(tint.scaleX, 5.5f);
    EXPECT_NEAR(tint.color[3], 0.5f, 1e-5f);
    // The plate: its region's rectangle (top edge half a texel in) at its keyed place.
    const PandaemoniumRegion& plate = PandaemoniumRegions[RegionTrap];
    const auto& drawn = drawer.draws[2];
    EXPECT_FLOAT_EQ(drawn.source.left, plate.x);
    EXPECT_FLOAT_EQ(drawn.source.top, plate.y + 0.5f);
    EXPECT_FLOAT_EQ(drawn.source.bottom, plate.y + plate.height);
    EXPECT_FLOAT_EQ(drawn.pivotX, plate.pivotX);
    EXPECT_FLOAT_EQ(drawn.destination.left, 640);
    EXPECT_FLOAT_EQ(drawn.scaleX, 2);
    EXPECT_FLOAT_EQ(drawer.color[3], 1);

    // A missing texture draws nothing at all.
    drawer.ClearRecords();
    CPandaemonium blind(renderer, nullptr, nullptr);
    blind.Play(CPandaemonium::MonsterHouse);
    blind.Draw(drawer);
    EXPECT_TRUE(drawer.draws.empty());
}

} // namespace
