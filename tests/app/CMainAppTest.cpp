#include "app/CMainApp.h"

#include "app/AppProgramFixture.h"
#include "app/AppTitle.h"
#include "app/GameRun.h"
#include "app/GameSetting.h"
#include "app/HeadlessRun.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/system/singleton.h"
#include "engine/thread/HandleHolder.h"
#include "platform/TextEncoding.h"
#include "platform/window/WindowMessage.h"
#include "support/RecordingMessageSink.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>

using Kavra::System::singleton;

namespace {

CMainApp& App()
{
    return *singleton<CMainApp>::GetInstance();
}

} // namespace

using CMainAppRun = AppProgramFixture;

TEST_F(CMainAppRun, SecondInstanceIsToldAndExitsWithItsOwnCode)
{
    HandleHolder firstInstance;
    ASSERT_EQ(CreateNamedMutex(firstInstance.Slot(), true, options_.instanceName.c_str()), 1);

    test::RecordedMessages().Take();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame(options_), CMainApp::kAlreadyRunningExitCode);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string told = platform::Cp932ToUtf8(kAlreadyRunningText);
    EXPECT_NE(err.find(told), std::string::npos) << err;
    const auto messages = test::RecordedMessages().Take();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Error");
    EXPECT_EQ(messages[0].text, told);
    EXPECT_FALSE(std::filesystem::exists(dir_.File("config.ini"))) << "nothing else ran";
}

TEST_F(CMainAppRun, ALockThatCannotBeMadeFailsTheStartupNamingIt)
{
    // A folder where the lock file should be: no user can open it for writing.
    const std::string runtime = dir_.File("runtime");
    std::filesystem::create_directory(runtime);
    const char* previous = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = previous ? previous : "";
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    std::filesystem::create_directory(runtime + "/" + options_.instanceName + ".lock");

    test::RecordedMessages().Take();
    const int exitCode = RunGame(options_);
    previous ? setenv("XDG_RUNTIME_DIR", saved.c_str(), 1) : unsetenv("XDG_RUNTIME_DIR");

    EXPECT_EQ(exitCode, 1);
    const auto messages = test::RecordedMessages().Take();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, platform::Cp932ToUtf8(kStartupFailedText) +
                                    "\ncreating the single-instance lock failed (" + runtime + "/" +
                                    options_.instanceName + ".lock: Is a directory)");
    EXPECT_FALSE(std::filesystem::exists(dir_.File("config.ini"))) << "nothing else ran";
}

namespace {

// Runs the program on the given data file; the message that ended it, once it has exited
// with the failure code. Its text is the start-up failure message, then the detail.
std::string StartupFailureMessage(GameRunOptions options, const std::string& dataFile)
{
    options.dataFile = dataFile;
    test::RecordedMessages().Take();
    testing::internal::CaptureStderr();
    const int exitCode = RunGame(options);
    const std::string err = testing::internal::GetCapturedStderr();
    const auto messages = test::RecordedMessages().Take();
    EXPECT_EQ(exitCode, 1);
    if (messages.empty() || messages.back().caption != "Error")
        return "no failure message";
    EXPECT_NE(err.find(messages.back().text), std::string::npos) << "stderr has it too: " << err;
    return messages.back().text;
}

} // namespace

// The engine runs once per process, so each damaged file is a test of its own.
TEST_F(CMainAppRun, MissingDataFileFailsNamingTheFileAndWhy)
{
    const std::string text = StartupFailureMessage(options_, dir_.File("absent.dat"));
    EXPECT_EQ(text.rfind(platform::Cp932ToUtf8(kStartupFailedText) + "\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nopening the data file failed: " + dir_.File("absent.dat") + " (No such file or directory)"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("audio"), std::string::npos) << "the step that first reads the file is not the fault: " << text;
}

TEST_F(CMainAppRun, DamagedDataFileFailsNamingTheFile)
{
    dir_.Write("damaged.dat", "KFA0 this is not an archive");
    const std::string text = StartupFailureMessage(options_, dir_.File("damaged.dat"));
    EXPECT_NE(text.find("opening the data file failed: " + dir_.File("damaged.dat") + " (not a readable data archive)"),
              std::string::npos)
        << text;
}

TEST_F(CMainAppRun, AResetThatAlwaysFailsClosesTheWindowAfter32Tries)
{
    std::atomic<int> tries{0};
    options_.resetTry = [&] {
        ++tries;
        return false;
    };
    HeadlessRunRequest request;
    request.options = options_;
    request.frames = 1000000; // the failed reset closes the window long before
    std::atomic<int> framesAfterHandOver{0};
    request.frameHook = [&](CGameManager&, std::uint64_t frame, bool) {
        if (App().GetDeviceReset().GetState() == DeviceResetExchange::kHandedOver)
            ++framesAfterHandOver;
        if (frame == 3)
            App().RequestDeviceReset();
    };
    testing::internal::CaptureStderr();
    RunHeadless(request);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(tries, 32);
    EXPECT_NE(err.find("Failed DeviceReset.\n"), std::string::npos) << err;
    EXPECT_EQ(framesAfterHandOver, 0) << "the game thread stays paused from the hand-over on";
}

TEST_F(CMainAppRun, AltEnterTogglesFullScreenResetsTheDeviceAndTheGameGoesOn)
{
    constexpr std::uint64_t kFramesAfterReset = 5;
    std::uint64_t resetFrame = 0;
    std::uint64_t drawnAfterReset = 0;
    HeadlessRunRequest request;
    request.options = options_;
    request.frames = 600; // a bound; the hook closes the window once the reset is over
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool drawn) {
        CMainApp& app = App();
        if (frame == 3)
            app.PostMessage(platform::msg::kSysKeyDown, platform::vk::kReturn, 0);
        // The renderer's settings change only while this thread is paused for the reset.
        const bool resetOver = game.GetRenderer()->GetSettings()->fullscreen != 0 &&
                               app.GetDeviceReset().GetState() == DeviceResetExchange::kIdle;
        if (resetOver && resetFrame == 0)
            resetFrame = frame;
        if (resetFrame != 0 && drawn && ++drawnAfterReset == kFramesAfterReset)
            app.PostMessage(platform::msg::kClose, 0, 0);
    };
    RunHeadless(request);
    EXPECT_GT(resetFrame, 3u);
    EXPECT_GE(drawnAfterReset, kFramesAfterReset) << "frames are drawn again after the reset";

    GameSetting saved(options_.settingsPath);
    saved.Load();
    EXPECT_TRUE(saved.Fullscreen) << "the toggle is saved at once";
}

namespace {

// Runs the program in the given screen mode, deactivates and reactivates it, and answers how
// many device resets were tried.
int ResetsAfterReactivation(TempDirectory& dir, GameRunOptions options, bool fullscreen)
{
    dir.Write("config.ini", std::string("[Graphics]\nFullscreen=") + (fullscreen ? "True" : "False") + "\n");
    std::atomic<int> resets{0};
    options.resetTry = [&] {
        ++resets;
        return true;
    };
    HeadlessRunRequest request;
    request.options = options;
    // A reset is handed over after a drawn frame; a loaded machine draws few. The run ends
    // 30 frames after the first reset, or at the bound.
    request.frames = 600;
    std::uint64_t resetFrame = 0;
    request.frameHook = [&](CGameManager&, std::uint64_t frame, bool) {
        if (frame == 10) {
            App().PostMessage(platform::msg::kActivateApp, 0, 0);
            App().PostMessage(platform::msg::kActivateApp, 1, 0);
        }
        if (resetFrame == 0 && (resets > 0 || (!fullscreen && frame == 40)))
            resetFrame = frame;
        if (resetFrame != 0 && frame == resetFrame + 30)
            App().PostMessage(platform::msg::kClose, 0, 0);
    };
    RunHeadless(request);
    return resets;
}

} // namespace

// The engine runs once per process, so each screen mode is a test of its own.
TEST_F(CMainAppRun, ReactivationInAWindowResetsNothing)
{
    EXPECT_EQ(ResetsAfterReactivation(dir_, options_, false), 0);
}

TEST_F(CMainAppRun, ReactivationInFullScreenResetsTheDevice)
{
    EXPECT_EQ(ResetsAfterReactivation(dir_, options_, true), 1);
}

TEST(CMainApp, ResizeGivesTheClientAreaTheLogicalRatioAtItsWidth)
{
    struct Case {
        platform::WindowRect window, client;
        std::int32_t height;
    };
    const Case cases[] = {
        {{100, 50, 1616, 1000}, {0, 0, 1600, 911}, 900 + 39}, // a dragged frame: 1600 wide
        {{0, 0, 1280, 720}, {0, 0, 1280, 720}, 720},          // no frame, already 16:9
        {{0, 0, 808, 700}, {0, 0, 800, 670}, 450 + 30},
        {{0, 0, 1001, 600}, {0, 0, 1001, 600}, 563}, // 563.06 truncated
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMainApp::AspectOuterHeight(c.window, c.client, 1280, 720), c.height) << c.client.Width();
}
