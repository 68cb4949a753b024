// The real program, headless in lock step, started on the sample dungeon's first floor, here a
// hall whose prologue shows a background and a portrait: the story scene goes through a real
// full-screen toggle (Alt+Enter: the setting flips, the application thread resets the device,
// every scene makes its device objects again and the story's pictures load anew) and is drawn
// as it was before, read back from the off-screen frames.

#include "adventure/AdventurePlayer.h"
#include "app/AppProgramFixture.h"
#include "app/CMainApp.h"
#include "app/GameSetting.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/system/singleton.h"
#include "items/ItemLibrary.h"
#include "platform/picture/Picture.h"
#include "platform/window/WindowMessage.h"
#include "support/DataFileEntries.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using DeviceResetProgram = AppProgramFixture;

/// Frames the story is left to write its line out before the first picture, and drawn frames
/// after the reset before the second.
constexpr std::uint64_t kStorySettles = 150, kFramesAfterReset = 20;
constexpr std::int32_t kDeviceResetProgramTestSampleDungeon = 0;

// The story's pictures come from the streamer, which the reset pauses and gives back: they show
// after the toggle only when the scene resumes it.
const std::string kPortraitHall = test::StairsHall("", R"(
function prologue()
  AdvSys.regist_background(0)
  local guide = AdvSys.regist_portrait(2, 0, 0, 0)
  AdvSys.portrait_position(guide, 440, 0)
  AdvSys.portrait_fadein(guide, 0.2)
  AdvSys.fadein(0.5, 0, 0, 0, false)
  AdvSys.waitanim()
  coroutine.yield()
  AdvSys.msg([[A guide waits by the lanterns.]], [[Guide]], 0)
  coroutine.yield()
end
)");

float LitShare(const platform::picture::Picture& frame)
{
    std::size_t lit = 0;
    for (std::size_t at = 0; at + 3 < frame.rgba.size(); at += 4)
        lit += frame.rgba[at] + frame.rgba[at + 1] + frame.rgba[at + 2] > 60;
    return frame.rgba.empty() ? 0 : static_cast<float>(lit) / static_cast<float>(frame.rgba.size() / 4);
}

TEST_F(DeviceResetProgram, AStoryWithItsPicturesIsDrawnAgainAfterAFullScreenToggle)
{
    InstallItemLibrary(); // as the program's entry does
    GameRunOptions options = options_;
    options.dataFile = dir_.File("morvandel4.dat");
    ASSERT_TRUE(test::WriteSampleWithHalls(options_.dataFile, {kPortraitHall}, options.dataFile));
    options.startFloor = GameRunOptions::StartFloor{kDeviceResetProgramTestSampleDungeon, 0};
    // One frame in five drawn: the story and the reset run as they do drawn every frame (the
    // streamer's loads end within the frame that starts them), at a fifth of the drawing.
    HeadlessRunRequest request = test::LockStepRun(options, 5, 3000);
    enum class Phase { Story, Toggled, Done, Stopped };
    Phase phase = Phase::Story;
    std::uint64_t storyFrame = 0, drawnAfterReset = 0;
    platform::picture::Picture before, after;
    bool storyAfterReset = false;
    std::string failure;
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool drawn) {
        CMainApp& app = *Kavra::System::singleton<CMainApp>::GetInstance();
        CDungeon* run = test::RunOf(game);
        const bool storyShows = run && run->GetStory() && run->GetStory()->GetState() >= AdvState::AfterYield;
        switch (phase) {
        case Phase::Story:
            if (!storyShows)
                return;
            if (storyFrame == 0)
                storyFrame = frame;
            if (frame < storyFrame + kStorySettles || !drawn)
                return;
            if (!test::ReadProgramFrame(game, before)) {
                failure = "the frame cannot be read";
                phase = Phase::Stopped;
                game.RequestClose();
                return;
            }
            app.PostMessage(platform::msg::kSysKeyDown, platform::vk::kReturn, 0);
            phase = Phase::Toggled;
            return;
        case Phase::Toggled: {
            // The renderer's settings change only while this thread is paused for the reset.
            const bool resetOver = game.GetRenderer()->GetSettings()->fullscreen != 0 &&
                                   app.GetDeviceReset().GetState() == DeviceResetExchange::kIdle;
            if (!resetOver || !drawn || ++drawnAfterReset < kFramesAfterReset)
                return;
            storyAfterReset = storyShows;
            if (!test::ReadProgramFrame(game, after))
                failure = "the frame cannot be read";
            phase = Phase::Done;
            game.RequestClose();
            return;
        }
        default:
            return;
        }
    };
    EXPECT_EQ(RunHeadless(request).exitCode, 0);
    ASSERT_EQ(failure, "");
    ASSERT_NE(storyFrame, 0u) << "the floor's prologue never showed";
    ASSERT_EQ(phase, Phase::Done) << "the full-screen toggle never ended";
    EXPECT_TRUE(storyAfterReset) << "the story scene is still on show";
    GameSetting saved(options_.settingsPath);
    saved.Load();
    EXPECT_TRUE(saved.Fullscreen) << "the toggle is saved";
    // The background, the portrait, the story's window and its text are drawn again from the
    // remade textures.
    EXPECT_GT(LitShare(before), 0.3f) << "the story over the floor was drawn before the toggle";
    EXPECT_LT(test::ChangedShare(before, after, 0, 0, static_cast<int>(before.width), static_cast<int>(before.height)),
              0.05f)
        << "the frame after the toggle shows what the frame before it showed";
}

} // namespace
