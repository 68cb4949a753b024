#include "app/HeadlessRun.h"

#include "app/AppProgramFixture.h"
#include "app/CGameManager.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/input_system/KaVirtualKey.h"
#include "engine/media/KaRenderQueue.h"
#include "platform/picture/PictureCodec.h"

#include <cstdlib>
#include <vector>

namespace gfx = Kavra::Graphics;

namespace {

// Fills the top-left quarter of the logical screen with red.
void QueueRedQuarter(IGameServices& game)
{
    game.GetRenderQueue()->Add(
        [&game] {
            const float red[4] = {1, 0, 0, 1};
            const gfx::KaRectF quarter{0, 0, 640, 360};
            game.GetSpriteDraw()->FillRect(red, &quarter);
        },
        0);
}

std::uint32_t Pixel(const platform::picture::Picture& picture, std::uint32_t x, std::uint32_t y)
{
    const std::uint8_t* p = &picture.rgba[(y * picture.width + x) * 4];
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Frames to run; the sanitizer runs ask for more through KAVRA_HEADLESS_FRAMES.
std::uint64_t FramesToRun()
{
    const char* frames = std::getenv("KAVRA_HEADLESS_FRAMES");
    return frames ? std::strtoull(frames, nullptr, 10) : 30;
}

} // namespace

using HeadlessRun = AppProgramFixture;

TEST_F(HeadlessRun, RunsTheProgramAndWritesTheDrawnFrame)
{
    options_.sceneKinds = CallbackSceneKind(CSceneFactory::kTitle, QueueRedQuarter);
    HeadlessRunRequest request;
    request.options = options_;
    request.frames = FramesToRun();
    request.pngPath = dir_.File("frame.png");

    const auto result = RunHeadless(request);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_GE(result.framesRun, request.frames);
    EXPECT_GE(result.framesDrawn, 1u);
    ASSERT_TRUE(result.pictureWritten);

    const auto picture = platform::picture::LoadPictureFile(request.pngPath);
    ASSERT_TRUE(picture.has_value());
    EXPECT_GE(picture->width, 1280u);
    EXPECT_GE(picture->height, 720u);
    EXPECT_EQ(Pixel(*picture, 10, 10), 0xFF0000FFu) << "the queued fill";
    EXPECT_EQ(Pixel(*picture, 639, 359), 0xFF0000FFu);
    EXPECT_EQ(Pixel(*picture, 640, 10), 0x000000FFu) << "cleared to opaque black";
    EXPECT_EQ(Pixel(*picture, 1279, 719), 0x000000FFu);
    EXPECT_TRUE(std::filesystem::exists(dir_.File("config.ini"))) << "the first run writes the settings";
}

TEST_F(HeadlessRun, ScriptedKeysReachTheVirtualKeys)
{
    constexpr int kUpArrow = 120; // bound to game key 0 by default
    std::vector<std::vector<int>> keys(12);
    for (int frame = 4; frame < 8; ++frame)
        keys[static_cast<std::size_t>(frame)] = {kUpArrow};
    std::vector<std::uint64_t> framesWithKeyDown;

    HeadlessRunRequest request;
    request.options = options_;
    request.frames = 12;
    request.keys = keys;
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
        if (game.GetVirtualKey()->IsDown(0))
            framesWithKeyDown.push_back(frame);
    };
    RunHeadless(request);
    EXPECT_EQ(framesWithKeyDown, (std::vector<std::uint64_t>{4, 5, 6, 7}));
}

TEST_F(HeadlessRun, ASecondRunInTheSameProcessRunsItsFramesToo)
{
    // The first run's closing messages must not end the second run early.
    for (int run = 0; run < 2; ++run) {
        HeadlessRunRequest request;
        request.options = options_;
        request.frames = 20;
        const auto result = RunHeadless(request);
        EXPECT_EQ(result.exitCode, 0) << "run " << run;
        EXPECT_GE(result.framesRun, request.frames) << "run " << run;
    }
}
