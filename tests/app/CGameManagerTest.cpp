#include "app/CGameManager.h"

#include "app/AppProgramFixture.h"
#include "app/CDungeon.h"
#include "app/CDungeonScene.h"
#include "app/CMainApp.h"
#include "app/GameRun.h"
#include "app/HeadlessRun.h"
#include "app/SoundManager.h"
#include "engine/audio_system/KaAudioSystem.h"
#include "engine/input_system/KaVirtualKey.h"
#include "platform/window/WindowMessage.h"

#include <algorithm>
#include <atomic>
#include <regex>
#include <thread>
#include <unistd.h>

using Kavra::System::singleton;

using CGameManagerRun = AppProgramFixture;

namespace {

std::vector<std::string> SnapshotNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    if (std::filesystem::exists(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
    return names;
}

int CountEnding(const std::vector<std::string>& names, const char* extension)
{
    return static_cast<int>(std::count_if(names.begin(), names.end(), [&](const std::string& n) { return n.ends_with(extension); }));
}

} // namespace

TEST_F(CGameManagerRun, F12WritesAScreenshotIntoSnapshotPngWithLeftControl)
{
    constexpr int kF12 = 85;
    constexpr int kLeftControl = 28;
    const auto folder = dir_.Path() / "snapshot";
    // Only drawn frames take screenshots, and a loaded machine skips drawing some: F12 is
    // pressed every other frame until a JPEG exists, then with left Ctrl until a PNG does.
    std::atomic<bool> pngPhase{false};
    HeadlessRunRequest request;
    request.options = options_;
    request.frames = 1200; // a bound; the hook closes the window once both files exist
    request.keysOfFrame = [&](std::uint64_t frame) {
        std::vector<int> keys;
        if (pngPhase)
            keys.push_back(kLeftControl);
        if (frame % 2 == 0)
            keys.push_back(kF12);
        return keys;
    };
    bool closed = false;
    request.frameHook = [&](CGameManager&, std::uint64_t, bool) {
        const auto names = SnapshotNames(folder);
        pngPhase = CountEnding(names, ".jpg") > 0;
        if (!closed && CountEnding(names, ".png") > 0) {
            closed = true;
            singleton<CMainApp>::GetInstance()->PostMessage(platform::msg::kClose, 0, 0);
        }
    };
    RunHeadless(request);

    const auto names = SnapshotNames(folder);
    const std::regex pattern(R"(\d{8}-\d{6}\.(jpg|png))");
    for (const auto& name : names)
        EXPECT_TRUE(std::regex_match(name, pattern)) << name;
    EXPECT_GE(CountEnding(names, ".jpg"), 1);
    EXPECT_GE(CountEnding(names, ".png"), 1);
}

TEST_F(CGameManagerRun, ApplySettingTakesEachKindAndRefusesOthers)
{
    std::vector<bool> answers;
    float bgmVolume = -1, masterVolume = -1;
    std::int32_t repeatInterval = -1;
    HeadlessRunRequest request;
    request.options = options_;
    request.frames = 3;
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
        if (frame != 1)
            return;
        GameSetting& setting = singleton<CMainApp>::GetInstance()->GetSetting();
        setting.SetBGMVolume(55);
        for (std::int32_t kind : {-1, 0, 1, 2, 3, -2})
            answers.push_back(game.ApplySetting(kind));
        bgmVolume = game.GetSoundManager()->GetBGMVolume();
        masterVolume = Kavra::AudioSystem::KaAudioSystem::GetInstance()->GetDevice()->GetMasterVolume();
        repeatInterval = static_cast<std::int32_t>(game.GetVirtualKey()->GetRepeatInterval());
    };
    RunHeadless(request);
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_FLOAT_EQ(bgmVolume, 0.55f);
    EXPECT_FLOAT_EQ(masterVolume, 1.0f);
    EXPECT_EQ(repeatInterval, 8);
}

TEST_F(CGameManagerRun, DungeonSceneOwnsTheCurrentDungeonUntilItExits)
{
    bool recorded = false, disabledKeys = false, clearedAfterExit = false;
    HeadlessRunRequest request;
    request.options = options_;
    request.frames = 6;
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
        auto* controller = game.GetSceneController();
        if (frame == 1) {
            controller->RequestScene(2);
        } else if (frame == 2) {
            auto dungeonScene = std::dynamic_pointer_cast<CDungeonScene>(controller->GetTopScene());
            recorded = dungeonScene && game.GetCurrentDungeon() == dungeonScene->GetDungeon() &&
                       dungeonScene->GetDungeon()->GetGameManager() == &game;
            disabledKeys = game.GetVirtualKey() != nullptr;
            controller->RequestScene(4);
        } else if (frame == 3) {
            clearedAfterExit = game.GetCurrentDungeon() == nullptr && controller->GetTopSceneNumber() == 4;
        }
    };
    RunHeadless(request);
    EXPECT_TRUE(recorded);
    EXPECT_TRUE(disabledKeys);
    EXPECT_TRUE(clearedAfterExit);
}

TEST_F(CGameManagerRun, UnknownSceneEndsTheFrameLoopButNotTheWindow)
{
    std::atomic<std::uint64_t> lastFrame{0};
    std::atomic<bool> windowOpen{false};
    options_.sceneFactory = std::make_shared<AppSceneFactory>(std::map<int, AppSceneFactory::Maker>{
        {1, [] {
             return std::make_shared<AppCallbackScene>([](CGameManager& game) {
                 game.GetSceneController()->RequestScene(3);
             });
         }}});
    options_.frameHook = [&](CGameManager&, std::uint64_t frame, bool) { lastFrame = frame; };

    // The frame loop ends by itself; the test closes the window from outside afterwards.
    std::thread closer([&] {
        while (!singleton<CMainApp>::PeekInstance() || !singleton<CMainApp>::PeekInstance()->GetWindowHandle())
            ::usleep(5000);
        ::usleep(300000);
        windowOpen = singleton<CMainApp>::PeekInstance()->GetWindowHandle() != nullptr;
        singleton<CMainApp>::PeekInstance()->PostMessage(platform::msg::kClose, 0, 0);
    });
    EXPECT_EQ(RunGame(options_), 0);
    closer.join();
    EXPECT_TRUE(windowOpen);
    EXPECT_LE(lastFrame.load(), 1u) << "the change to scene 3 ends the loop at the next frame's update";
}
