/*
 * Runs the whole program and checks the game object while its frames go by: screenshots, settings,
 * scene changes, fonts, scripts, saves and start-up state. Most tests pass a check to
 * CheckDuringSecondFrame, which calls it from the frame hook; the check copies what it sees into
 * locals, and the test compares them once the run is over. Each fixture test starts the program
 * once, in a folder of its own. The display mode test at the end calls a static function and needs
 * no run.
 */
#include "app/CGameManager.h"

#include "app/AppProgramFixture.h"
#include "app/CMainApp.h"
#include "app/GameRun.h"
#include "app/HeadlessRun.h"
#include "app/PartyCarryOver.h"
#include "app/SaveFileWriter.h"
#include "app/SaveGame.h"
#include "app/SaveSlot.h"
#include "app/SaveTestFixtures.h"
#include "engine/graphics/DisplayModeList.h"
#include "platform/gl/DisplayModes.h"
#include "app/ScriptManager.h"
#include "app/SoundManager.h"
#include "engine/audio_system/KaAudioSystem.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/input_system/KaVirtualKey.h"
#include "engine/random/KaXorshiftRandomGenerator.h"
#include "platform/window/WindowMessage.h"
#include "support/TestDataArchive.h"

#include <lua.hpp>

#include <algorithm>
#include <atomic>
#include <functional>
#include <regex>
#include <thread>
#include <unistd.h>

using Kavra::System::singleton;

using CGameManagerRun = AppProgramFixture;

namespace {

// A missing folder counts as empty, since directory_iterator throws on a path that does not exist.
// The names come in no set order.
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

/// Runs the program for three frames and calls `check` on the game thread during frame 1.
void CheckDuringSecondFrame(const GameRunOptions& options, const std::function<void(CGameManager&)>& check)
{
    // Frames count from 0, so frame 1 is the second, with start-up and one full frame behind it
    // and one more frame to follow. The hook holds `check` by reference, which is fine because
    // RunHeadless returns only after the run.
    HeadlessRunRequest request;
    request.options = options;
    request.frames = 3;
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
        if (frame == 1)
            check(game);
    };
    RunHeadless(request);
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
        // Releasing F12 on odd frames makes each even frame a new press instead of one long hold.
        if (frame % 2 == 0)
            keys.push_back(kF12);
        return keys;
    };
    bool closed = false;
    request.frameHook = [&](CGameManager&, std::uint64_t, bool) {
        const auto names = SnapshotNames(folder);
        // Once set, the phase stays set, because the JPEG remains in the folder.
        pngPhase = CountEnding(names, ".jpg") > 0;
        // `closed` keeps the close message from being posted again in frames that still run after
        // the first one.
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
    // At least one, not exactly one: how many presses fall on drawn frames varies with the load.
    EXPECT_GE(CountEnding(names, ".jpg"), 1);
    EXPECT_GE(CountEnding(names, ".png"), 1);
}

TEST_F(CGameManagerRun, ApplySettingTakesEachKindAndRefusesOthers)
{
    std::vector<bool> answers;
    // The starting values of -1 can't be mistaken for results, so a check that never ran fails the
    // test.
    float bgmVolume = -1, masterVolume = -1;
    std::int32_t repeatInterval = -1;
    CheckDuringSecondFrame(options_, [&](CGameManager& game) {
        GameSetting& setting = singleton<CMainApp>::GetInstance()->GetSetting();
        // This changes the stored setting only; the sound manager gets it through ApplySetting, as
        // 55 / 100 = 0.55. The master volume and repeat interval are left as the settings hold
        // them.
        setting.SetBGMVolume(55);
        for (std::int32_t kind : {-1, 0, 1, 2, 3, -2})
            answers.push_back(game.ApplySetting(kind));
        bgmVolume = game.GetSoundManager()->GetBGMVolume();
        masterVolume = Kavra::AudioSystem::KaAudioSystem::GetInstance()->GetDevice()->GetMasterVolume();
        repeatInterval = static_cast<std::int32_t>(game.GetVirtualKey()->GetRepeatInterval());
    });
    // Kinds -1 to 2 are accepted; 3 and -2, just outside on either side, are refused.
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_FLOAT_EQ(bgmVolume, 0.55f);
    EXPECT_FLOAT_EQ(masterVolume, 1.0f);
    EXPECT_EQ(repeatInterval, 8);
}

TEST_F(CGameManagerRun, UnknownSceneEndsTheFrameLoopButNotTheWindow)
{
    std::atomic<std::uint64_t> lastFrame{0};
    std::atomic<bool> windowOpen{false};
    // Replaces the title scene with one that asks for scene 3 as soon as it draws.
    options_.sceneKinds = CallbackSceneKind(CSceneFactory::kTitle, [](IGameServices& game) {
        game.GetSceneController()->RequestScene(3);
    });
    options_.frameHook = [&](CGameManager&, std::uint64_t frame, bool) { lastFrame = frame; };

    // The frame loop ends by itself; the test closes the window from outside afterwards.
    std::thread closer([&] {
        // PeekInstance can answer null, so this waits for the program object first and then for
        // its window.
        while (!singleton<CMainApp>::PeekInstance() || !singleton<CMainApp>::PeekInstance()->GetWindowHandle())
            ::usleep(5000);
        ::usleep(300000);
        // Read after 300 ms, when the frame loop should long be over: the window must still be
        // there. RunGame is blocking the test's own thread, so the close message has to come from
        // this one.
        windowOpen = singleton<CMainApp>::PeekInstance()->GetWindowHandle() != nullptr;
        singleton<CMainApp>::PeekInstance()->PostMessage(platform::msg::kClose, 0, 0);
    });
    EXPECT_EQ(RunGame(options_), 0);
    closer.join();
    EXPECT_TRUE(windowOpen);
    EXPECT_LE(lastFrame.load(), 1u) << "the change to scene 3 ends the loop at the next frame's update";
}

TEST_F(CGameManagerRun, FontsComeFromTheChosenVariantAndOutliveADeviceReset)
{
    std::vector<int> sizes;
    bool pagesReleased = false, pagesRestored = false, reloaded = false;
    int pagesLarge = 0, pagesSmall = 0;
    CheckDuringSecondFrame(options_, [&](CGameManager& game) {
        for (std::size_t i = 0; i < CGameManager::kFontCount; ++i)
            sizes.push_back(game.GetFont(i).GetSize());
        // Taken before the variant is switched below, as the later count replaces it.
        pagesLarge = game.GetFont(0).GetPageCount();

        // Stands in for a device reset: releasing must drop the page textures of the first and
        // last font, and restoring must bring them back without ApplySetting.
        game.ReleaseDeviceObjects();
        pagesReleased = game.GetFont(0).GetPage(0) == nullptr && game.GetFont(2).GetPage(0) == nullptr;
        game.RestoreDeviceObjects();
        pagesRestored = game.GetFont(0).GetPage(0) != nullptr && game.GetFont(2).GetPage(0) != nullptr;

        // The small-machine variant holds the same glyphs on smaller, so more, pages.
        singleton<CMainApp>::GetInstance()->GetSetting().FontTexType = 0;
        reloaded = game.ApplySetting(CGameManager::kFontSetting);
        pagesSmall = game.GetFont(0).GetPageCount();
    });
    EXPECT_EQ(sizes, (std::vector<int>{30, 24, 14}));
    EXPECT_TRUE(pagesReleased);
    EXPECT_TRUE(pagesRestored);
    EXPECT_TRUE(reloaded);
    EXPECT_GT(pagesSmall, pagesLarge);
}

TEST_F(CGameManagerRun, ApplyingFontsFailsWithoutAUsableFontBank)
{
    const std::vector<std::uint8_t> junk{'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'};
    std::vector<kfapack::PackEntry> junkFonts;
    for (int i = 0; i < 6; ++i)
        junkFonts.push_back({"font" + std::to_string(i), junk});
    const std::vector<std::vector<TestDataArchive::Entry>> brokenDataFiles{
        {{"other.bin", junk}},                                     // no font bank
        {{"font.cat", kfapack::PackArchive(junkFonts, {})}},       // entries that are no fonts
    };
    std::vector<bool> answers;
    CheckDuringSecondFrame(options_, [&](CGameManager& game) {
        for (const auto& entries : brokenDataFiles) {
            // While this archive is in place, the font setting and the all-settings call must both
            // fail, since the latter includes the fonts. Two broken files with two calls each give
            // the four false answers.
            TestDataArchive data(entries);
            answers.push_back(game.ApplySetting(CGameManager::kFontSetting));
            answers.push_back(game.ApplySetting(CGameManager::kAllSettings));
        }
        auto& archive = Kavra::FileArchiver::GetDataArchive();
        // Goes back to the real data file; the fonts must then load again, so the earlier failures
        // leave nothing behind that blocks a retry.
        archive.OpenFromFile(options_.dataFile, &Kavra::FileArchiver::kArchiveKeyByte);
        answers.push_back(game.ApplySetting(CGameManager::kFontSetting));
    });
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, false, true}));
}

TEST_F(CGameManagerRun, ScriptsAndSavesReachTheGameWhileItRuns)
{
    std::int64_t drawn = 0, expected = 0;
    bool keysDisabled = false, loaded = false;
    std::int32_t loadedTurns = 0;
    CheckDuringSecondFrame(options_, [&](CGameManager& game) {
        // A script manager made by the test, not the game's own, still has to reach the running
        // game through its Lua functions.
        ScriptManager scripts;
        // A failed ASSERT leaves only this lambda. The test goes on, and the flags that are still
        // false fail it below.
        ASSERT_TRUE(scripts.Init());
        lua_State* state = scripts.GetState();
        // A second generator with the same seed predicts the draw. The script's number matches
        // only if Lua.xorshift(1000) takes the first value of the game's own generator, in the
        // range 1 to 1000.
        game.GetRandom().Seed(42);
        Kavra::Random::KaXorshiftRandomGenerator same;
        same.Seed(42);
        expected = same.NextIntRange(1, 1000);
        game.GetVirtualKey()->SetDown(0, true);
        ASSERT_EQ(luaL_dostring(state, "drawn = Lua.xorshift(1000) Lua.key_reset()"), 0);
        lua_getglobal(state, "drawn");
        drawn = lua_tointeger(state, -1);
        keysDisabled = !game.GetVirtualKey()->IsDown(0);

        // A save written elsewhere loads into the running game's own record.
        save_test::FakeHost other;
        // The save comes from a separate host, so 4321 can appear in the game's progress only by
        // way of the file.
        other.progress.TotalTurns = 4321;
        SaveFileWriter writer;
        ASSERT_TRUE(SaveGame(other, SaveSlot(), writer));
        loaded = LoadGame();
        loadedTurns = game.GetProgressData()->TotalTurns;
    });
    EXPECT_EQ(drawn, expected);
    EXPECT_TRUE(keysDisabled);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(loadedTurns, 4321);
    // The save file is still in the test's folder, so the refusal comes from the missing host, not
    // from a missing save.
    EXPECT_FALSE(LoadGame()) << "the host is removed at shutdown";
}

TEST_F(CGameManagerRun, StartUpEmptiesThePartyCarryOverRecord)
{
    // Left over from an earlier game in the same process; the title would clear only the flag.
    PartyCarryOver::Instance().Count = 2;
    // Starts at -1 so that a hook that never ran isn't taken for an emptied record.
    std::int16_t countDuringRun = -1;
    CheckDuringSecondFrame(options_, [&](CGameManager&) { countDuringRun = PartyCarryOver::Instance().Count; });
    EXPECT_EQ(countDuringRun, 0);
}

TEST(CGameManagerDisplayMode, WhereNoDisplayOffersACombinationTheBackBufferIsTheLogicalSize)
{
    for (const bool fullscreen : {false, true}) {
        SCOPED_TRACE(fullscreen ? "full screen" : "windowed");
        GameSetting setting;
        setting.ScreenWidth = 1280;
        setting.ScreenHeight = 720;
        setting.Fullscreen = fullscreen;
        Kavra::Graphics::ChosenDeviceSettings chosen;
        // With no display modes to pick from, the choice must still succeed in both screen modes
        // and fall back to the size in the settings.
        ASSERT_TRUE(CGameManager::ChooseDisplayMode(nullptr, setting, {}, chosen));
        EXPECT_EQ(chosen.backBufferWidth, 1280u);
        EXPECT_EQ(chosen.backBufferHeight, 720u);
    }
}
