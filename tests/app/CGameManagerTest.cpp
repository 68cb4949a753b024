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

#include <atomic>
#include <regex>
#include <thread>
#include <unistd.h>

using Kavra::System::singleton;

using CGameManagerRun = AppProgramFixture;

TEST_F(CGameManagerRun, F12WritesAScreenshotIntoSnapshotPngWithLeftControl)
{
    constexpr int kF12 = 85;
    constexpr int kLeftControl = 28;
    // Only drawn frames take screenshots, and a loaded machine skips some: press often.
    std::vector<std::vector<int>> keys(60);
    for (std::size_t frame = 10; frame < 30; frame += 2)
        keys[frame] = {kF12};
    for (std::size_t frame = 30; frame < 60; ++frame)
        keys[frame] = frame % 2 ? std::vector<int>{kLeftControl} : std::vector<int>{kLeftControl, kF12};
    HeadlessRunRequest request;
    request.options = options_;
    request.frames = 60;
    request.keys = keys;
    RunHeadless(request);

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path() / "snapshot"))
        names.push_back(entry.path().filename().string());
    const std::regex pattern(R"(\d{8}-\d{6}\.(jpg|png))");
    int jpegs = 0, pngs = 0;
    for (const auto& name : names) {
        EXPECT_TRUE(std::regex_match(name, pattern)) << name;
        (name.ends_with(".png") ? pngs : jpegs) += 1;
    }
    // Screenshots within one second share a name: ten presses leave a file or two.
    EXPECT_GE(jpegs, 1);
    EXPECT_LE(jpegs, 3);
    EXPECT_GE(pngs, 1);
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
