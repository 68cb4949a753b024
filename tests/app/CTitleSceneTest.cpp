// The title scene with scripted keys, frame by frame at 60 per second: the menu it builds, the
// save check, new game over a save, the settings rows and the ways out of the title.

#include "app/CTitleScene.h"

#include "app/AdvVoiceNames.h"
#include "app/CSceneFactory.h"
#include "app/CharacterVoice.h"
#include "app/GameProgressData.h"
#include "app/GameSetting.h"
#include "app/GameTitleSceneHost.h"
#include "app/KaSceneController.h"
#include "engine/input_system/KaGameKeyBinds.h"
#include "engine/input_system/KaVirtualKey.h"
#include "engine/media/KaRenderQueue.h"
#include "engine/media/ScreenFade.h"
#include "engine/random/KaXorshiftRandomGenerator.h"
#include "support/FramePump.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kavra::Testing::FramePump;

constexpr float kFrame = 1.0f / 60.0f;
// Game buttons.
constexpr std::int32_t kUp = 0, kRight = 1, kDown = 2, kLeft = 3, kConfirm = 5, kCancel = 6;

/// How the recording host writes down the voice of that name in the bank.
std::string Voice(const std::string& name) { return "voice " + std::to_string(AdvVoiceNames::IdOf(name)); }

class ScriptedMovie final : public TitleMovie {
public:
    explicit ScriptedMovie(std::vector<std::string>& log, std::uint32_t entry) : log_(log), entry_(entry) {}
    bool Start(bool loop) override
    {
        playing_ = true;
        log_.push_back("start " + std::to_string(entry_) + (loop ? " loop" : " once"));
        return true;
    }
    void RequestStop() override { playing_ = false; }
    bool IsPlaying() const override { return playing_; }
    void DrawFrame() override {}
    void ReleaseDeviceObjects() override {}
    void CreateDeviceObjects() override {}

private:
    std::vector<std::string>& log_;
    std::uint32_t entry_;
    bool playing_ = false;
};

// The game's title host over the frame pump, with the sounds, the scene requests and the
// movies recorded.
class RecordingHost final : public GameTitleSceneHost {
public:
    explicit RecordingHost(FramePump& pump) : GameTitleSceneHost(pump) {}

    std::uint8_t& TitleMenuFlag() override { return titleMenuFlag; }
    void PlayBGM(std::int32_t id, float) override { sounds.push_back("bgm " + std::to_string(id)); }
    void StopBGM(float) override { sounds.push_back("stop bgm"); }
    std::int32_t PlaySE(std::int32_t id) override
    {
        sounds.push_back("se " + std::to_string(id));
        return handle++;
    }
    std::int32_t PlayVoice(std::int32_t id) override
    {
        sounds.push_back("voice " + std::to_string(id));
        return handle++;
    }
    void StopVoice(std::int32_t) override {}
    void RequestScene(std::int32_t scene) override { scenes.push_back(scene); }
    std::unique_ptr<TitleMovie> OpenMovie(const char*, std::uint32_t entry, float) override
    {
        return std::make_unique<ScriptedMovie>(movies, entry);
    }

    std::uint8_t titleMenuFlag = 0;
    std::vector<std::string> sounds, movies;
    std::vector<std::int32_t> scenes;
    std::int32_t handle = 0;
};

/// One frame of the title with these game buttons held, in the order the game runs it.
void RunFrame(FramePump& pump, CTitleScene& scene, std::initializer_list<std::int32_t> held = {})
{
    pump.Keys().StartFrame(pump.GetFrameNumber());
    pump.Keys().ClearAll();
    for (std::int32_t button : held)
        pump.Keys().Hold(Kavra::InputSystem::kDefaultKeyBinds[std::size_t(button)]);
    pump.GetVirtualKey()->Update();
    scene.Update(kFrame);
    pump.GetScreenFade().Update(kFrame);
    scene.Draw();
    Kavra::KaRenderQueue& queue = *pump.GetRenderQueue();
    queue.Sort();
    queue.Run();
    queue.Clear();
}

class CTitleSceneTest : public ::testing::Test {
protected:
    CTitleSceneTest()
    {
        pump.GetSetting().SetPath(folder.File("config.ini"));
        pump.loadSucceeds = true;
    }

    void Start(bool save, bool routeSix = false)
    {
        pump.saveExists = save;
        if (routeSix)
            progress.GameFlags[CTitleScene::kRouteSixClear / 8] |= 1 << (CTitleScene::kRouteSixClear % 8);
        ASSERT_TRUE(scene.Init());
    }

    /// One frame with these keys held.
    void Frame(std::initializer_list<std::int32_t> held = {}) { RunFrame(pump, scene, held); }
    /// A press held for two frames, then a frame with the key up.
    void Tap(std::int32_t key)
    {
        Frame({key});
        Frame({key});
        Frame();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    /// Skips the opening movie and the title animation: the menu is up.
    void ToMenu()
    {
        Tap(kConfirm); // ends the opening movie
        Tap(kConfirm); // ends the title animation
        ASSERT_EQ(scene.GetSubState(), CTitleScene::kMenu);
        host.sounds.clear();
    }
    void ChooseMenuItem(std::int16_t choice)
    {
        const auto& menu = scene.GetMenu();
        while (menu.at(std::size_t(scene.GetCursor())).choice != choice)
            Tap(kDown);
        host.sounds.clear();
        Tap(kConfirm);
    }

    TempDirectory folder;
    FramePump pump;
    GameProgressData& progress = *pump.GetProgressData();
    GameSetting& setting = pump.GetSetting();
    RecordingHost host{pump};
    CTitleScene scene{host};
};

TEST_F(CTitleSceneTest, TheMenuHasARowForEachChoiceTheProgressOffers)
{
    struct Case {
        bool save, routeSix;
        std::vector<std::int16_t> choices;
        std::vector<float> ys;
        std::int32_t cursor;
    };
    const Case cases[] = {
        {false, false, {0, 3, 4}, {353, 465, 577}, 0},
        {true, false, {0, 1, 3, 4}, {353, 437, 521, 605}, 1},
        {true, true, {0, 1, 2, 3, 4}, {353, 420.2f, 487.4f, 554.6f, 621.8f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "save " << c.save << " route six " << c.routeSix);
        FramePump casePump;
        RecordingHost caseHost{casePump};
        casePump.saveExists = c.save;
        casePump.loadSucceeds = true;
        if (c.routeSix)
            casePump.GetProgressData()->GameFlags[2] |= 1 << 1; // flag 17
        CTitleScene title{caseHost};
        ASSERT_TRUE(title.Init());
        ASSERT_EQ(title.GetMenu().size(), c.choices.size());
        for (std::size_t i = 0; i < c.choices.size(); ++i) {
            EXPECT_EQ(title.GetMenu()[i].choice, c.choices[i]);
            EXPECT_EQ(title.GetMenu()[i].sprite, 24 + c.choices[i]);
            EXPECT_NEAR(title.GetMenu()[i].y, c.ys[i], 1e-3);
        }
        // Route six changes the title's movies: animation 3 and loop 4 instead of 1 and 2.
        casePump.Keys().Hold(Kavra::InputSystem::kDefaultKeyBinds[kConfirm]);
        casePump.GetVirtualKey()->Update();
        title.Update(kFrame);
        title.Update(kFrame); // sub-state 0 places the cursor
        EXPECT_EQ(title.GetState(), CTitleScene::kTitleAndMenu);
        EXPECT_EQ(title.GetCursor(), c.cursor);
        EXPECT_EQ(caseHost.movies.at(1), c.routeSix ? "start 3 once" : "start 1 once");
        title.Exit();
    }
}

TEST_F(CTitleSceneTest, ASaveThatFailsToLoadIsSetAsideAndOffersNoContinue)
{
    pump.loadSucceeds = false;
    progress.Purse = 1234;
    Start(true);
    ASSERT_EQ(pump.messages.size(), 1u);
    EXPECT_EQ(pump.messages[0], "セーブデータの読み込みに失敗しました。");
    EXPECT_EQ(progress.Purse, 0); // the progress record was cleared
    EXPECT_EQ(pump.saveDiscards, 1);
    EXPECT_FALSE(scene.IsSaveAvailable());
    ASSERT_EQ(scene.GetMenu().size(), 3u);
    for (const auto& item : scene.GetMenu())
        EXPECT_NE(item.choice, CTitleScene::kContinue);
}

TEST_F(CTitleSceneTest, NewGameOverASaveAnsweredNoChangesNothing)
{
    Start(true);
    ToMenu();
    progress.Purse = 777;
    pump.answerYes = false;
    ChooseMenuItem(CTitleScene::kNewGame);
    ASSERT_EQ(pump.questions.size(), 1u);
    EXPECT_EQ(pump.questions[0], "つづきからのデータが消えてしまいます。\n本当によろしいですか？");
    EXPECT_EQ(host.sounds, (std::vector<std::string>{"se 1"}));
    EXPECT_EQ(scene.GetSubState(), CTitleScene::kMenu);
    EXPECT_EQ(progress.Purse, 777);
    EXPECT_NE(pump.GetScreenFade().state, Kavra::ScreenFade::FadingOut);
    Frames(120);
    EXPECT_TRUE(host.scenes.empty());
}

TEST_F(CTitleSceneTest, NewGameOverASaveAnsweredYesStartsTheHomeDungeonAfterTheFade)
{
    Start(true);
    ToMenu();
    progress.Purse = 777;
    pump.answerYes = true;
    ChooseMenuItem(CTitleScene::kNewGame);
    EXPECT_EQ(progress.Purse, 0);
    EXPECT_EQ(host.sounds.front(), "se 0");
    EXPECT_EQ(scene.GetSubState(), CTitleScene::kStartingGame);
    Frames(40); // the fade-out lasts 0.8 s
    EXPECT_TRUE(host.scenes.empty());
    Frames(20);
    EXPECT_EQ(host.scenes, (std::vector<std::int32_t>{TitleSceneHost::kDungeonScene}));
    EXPECT_EQ(progress.RunState.DungeonId, 11);
    EXPECT_EQ(progress.Flags & GameProgressData::kFlagResumeFloor, 0u);
}

TEST_F(CTitleSceneTest, ContinueReloadsTheSaveAndResumesItsFloor)
{
    Start(true);
    ToMenu();
    ChooseMenuItem(CTitleScene::kContinue);
    Frames(60);
    EXPECT_EQ(pump.loads, 2); // at the start and again on continuing
    EXPECT_EQ(host.scenes, (std::vector<std::int32_t>{TitleSceneHost::kDungeonScene}));
    EXPECT_NE(progress.Flags & GameProgressData::kFlagResumeFloor, 0u);
}

TEST_F(CTitleSceneTest, TheFrameRateRowCyclesZeroOneThreeAndNeverOffersTwo)
{
    Start(false);
    ToMenu();
    ChooseMenuItem(CTitleScene::kSettings);
    ASSERT_EQ(scene.GetSubState(), CTitleScene::kSettingsWindow);
    ASSERT_EQ(scene.GetCursor(), 0);
    Tap(kDown);
    ASSERT_EQ(scene.GetCursor(), CTitleScene::kFrameRateRow);

    struct Step {
        std::int32_t key, before, after;
    };
    const Step steps[] = {
        {kLeft, 0, 1}, {kLeft, 1, 3}, {kLeft, 3, 3}, {kRight, 3, 1}, {kRight, 1, 0}, {kRight, 0, 0},
        {kLeft, 2, 3}, {kRight, 2, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "key " << step.key << " from " << step.before);
        setting.FrameSkip = step.before;
        host.sounds.clear();
        Tap(step.key);
        EXPECT_EQ(setting.FrameSkip, step.after);
        EXPECT_EQ(host.sounds.size(), step.before == step.after ? 0u : 1u);
    }
}

TEST_F(CTitleSceneTest, VolumesStepByTenAndStopAtTheEndsWithoutASound)
{
    Start(false);
    ToMenu();
    ChooseMenuItem(CTitleScene::kSettings);
    for (int i = 0; i < CTitleScene::kBGMRow; ++i)
        Tap(kDown);
    setting.BGMVolume = 90;
    host.sounds.clear();
    Tap(kRight);
    EXPECT_EQ(setting.BGMVolume, 100);
    EXPECT_EQ(host.sounds, (std::vector<std::string>{"se 2"}));
    EXPECT_EQ(pump.appliedSettings, (std::vector<std::int32_t>{TitleSceneHost::kApplyVolumes}));
    host.sounds.clear();
    Tap(kRight);
    EXPECT_EQ(setting.BGMVolume, 100);
    EXPECT_TRUE(host.sounds.empty());
}

TEST_F(CTitleSceneTest, LeavingTheSettingsSavesThemAndCommentsOnTheQuality)
{
    struct Case {
        std::int32_t frameSkip, texture, movie;
        std::vector<std::string> voices; // any of these
    };
    const Case cases[] = {
        {0, 1, 1, {Voice("Config_voice_04")}}, // the best settings have no comment of their own
        {3, 0, 0, {Voice("Config_voice_00"), Voice("Config_voice_01"), Voice("Config_voice_02"), Voice("Config_voice_03")}},
        {1, 0, 0, {Voice("Config_voice_04")}},
    };
    Start(false);
    ToMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voices.front());
        ChooseMenuItem(CTitleScene::kSettings);
        setting.FrameSkip = c.frameSkip;
        setting.ActorTexType = c.texture;
        setting.MovieQuality = c.movie;
        host.sounds.clear();
        Tap(kCancel);
        EXPECT_EQ(scene.GetSubState(), CTitleScene::kMenu);
        ASSERT_EQ(host.sounds.size(), 2u);
        EXPECT_EQ(host.sounds[0], "se 1");
        EXPECT_NE(std::find(c.voices.begin(), c.voices.end(), host.sounds[1]), c.voices.end()) << host.sounds[1];
    }
    EXPECT_TRUE(folder.ReadText("config.ini").find("FrameSkip=1") != std::string::npos);
}

TEST_F(CTitleSceneTest, ReturningToTheTitleSkipsTheOpeningAndCallsTheTitleAtOnce)
{
    host.titleMenuFlag = 1;
    Start(false);
    EXPECT_EQ(host.titleMenuFlag, 0);
    EXPECT_EQ(scene.GetState(), CTitleScene::kTitleAndMenu);
    EXPECT_EQ(host.movies, (std::vector<std::string>{"start 2 loop"}));
    Frame();
    EXPECT_EQ(scene.GetSubState(), CTitleScene::kMenu);
    // No route cleared: only caller 0 can call the title.
    EXPECT_EQ(host.sounds, (std::vector<std::string>{"bgm 0", Voice("Sanae_voice_System_000")}));
}

// Every caller the progress can unlock calls the title with the System line of their own, and
// the voice row plays Sanae's second System line as its sample.
TEST_F(CTitleSceneTest, EachCallerCallsTheTitleWithTheirOwnSystemLine)
{
    const char* const callers[] = {"Sanae",  "Suwako", "Kanako",    "Reimu",  "Riduzi", "Meiling",      "Sakuya",
                                   "Yukari", "Aya",    "Rinnosuke", "Tenshi", "Akyu",   "Cirno",        "Tei",
                                   "Nitori", "Medicine", "Guard",   "Yamame", "Ajyui",  "Nitori_Adult", "Udongein"};
    // Routes 1 to 9 cleared and the three chapter endings seen: all 21 callers, in caller order.
    for (int flag : {12, 13, 14, 15, 16, 17, 18, 19, 20, 64, 74, 80})
        progress.GameFlags[flag / 8] = std::uint8_t(progress.GameFlags[flag / 8] | 1 << (flag % 8));
    for (std::int32_t caller = 0; caller < std::int32_t(std::size(callers)); ++caller) {
        SCOPED_TRACE(callers[caller]);
        std::uint32_t seed = 1;
        for (Kavra::Random::KaXorshiftRandomGenerator pick;; ++seed) {
            pick.Seed(seed);
            if (PickTitleCharacter(progress.GameFlags, pick.Next()) == caller)
                break;
        }
        pump.GetRandom().Seed(seed);
        CTitleScene returning{host};
        host.titleMenuFlag = 1; // back from a run: the title is called in the first frame
        host.sounds.clear();
        ASSERT_TRUE(returning.Init());
        RunFrame(pump, returning);
        EXPECT_EQ(host.sounds, (std::vector<std::string>{"bgm 0", Voice(std::string(callers[caller]) + "_voice_System_000")}));
    }

    Start(false);
    ToMenu();
    ChooseMenuItem(CTitleScene::kSettings);
    for (int i = 0; i < CTitleScene::kVoiceRow; ++i)
        Tap(kDown);
    setting.VoiceVolume = 50;
    host.sounds.clear();
    Tap(kLeft);
    EXPECT_EQ(host.sounds, (std::vector<std::string>{Voice("Sanae_voice_System_001")}));
}

TEST_F(CTitleSceneTest, TheTitleCallComesAfterOnePointTwoSecondsAndTheMenuFadesInFromThree)
{
    Start(false);
    Tap(kConfirm);
    ASSERT_EQ(scene.GetState(), CTitleScene::kTitleAndMenu);
    host.sounds.clear();
    Frames(60);
    EXPECT_TRUE(host.sounds.empty());
    Frames(20);
    EXPECT_EQ(host.sounds, (std::vector<std::string>{Voice("Sanae_voice_System_000")}));
    Frames(99); // 3 s of animation: the menu is not drawn yet
    EXPECT_EQ(scene.GetMenuAlpha(), 0.0f);
    Frames(10);
    EXPECT_NEAR(scene.GetMenuAlpha(), 0.2f, 0.03f); // 0.02 more per drawn frame
    Frames(50);
    EXPECT_EQ(scene.GetMenuAlpha(), 1.0f);
}

TEST_F(CTitleSceneTest, QuitClosesTheWindowOnlyOnceTheFadeOutHasEnded)
{
    Start(false);
    ToMenu();
    ChooseMenuItem(CTitleScene::kQuit);
    EXPECT_EQ(host.sounds, (std::vector<std::string>{"stop bgm", "se 0"}));
    Frames(44);
    EXPECT_EQ(pump.closeRequests, 0);
    Frames(10);
    EXPECT_EQ(pump.closeRequests, 1);
    Frames(10);
    EXPECT_EQ(pump.closeRequests, 1);
}

TEST_F(CTitleSceneTest, ThePocketbookRowLeadsToThePocketbookScene)
{
    Start(true, true);
    ToMenu();
    ChooseMenuItem(CTitleScene::kPocketbook);
    Frames(60);
    EXPECT_EQ(host.scenes, (std::vector<std::int32_t>{TitleSceneHost::kPocketbookScene}));
}

TEST(CTitleSceneInTheGame, TheGamesTitleRunsOnTheFramePumpToItsMenuAndQuits)
{
    FramePump game;
    ASSERT_TRUE(game.Enter(CSceneFactory::kTitle));
    auto title = std::dynamic_pointer_cast<CTitleScene>(game.GetSceneController()->GetTopScene());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(game.loads, 0) << "no save in the slot";
    ASSERT_EQ(title->GetMenu().size(), 3u);

    // Without a render device no movie plays: the opening and the animation end at once.
    ASSERT_TRUE(game.RunUntil([&] { return title->GetSubState() == CTitleScene::kMenu; }));
    const auto tap = [&game](std::int32_t button) { // held for two frames, as in play
        game.Keys().Hold(Kavra::InputSystem::kDefaultKeyBinds[std::size_t(button)]);
        game.Run(2);
        game.Keys().Let(Kavra::InputSystem::kDefaultKeyBinds[std::size_t(button)]);
        game.Run(1);
    };
    tap(kDown);
    tap(kDown);
    ASSERT_EQ(title->GetMenu().at(std::size_t(title->GetCursor())).choice, CTitleScene::kQuit);
    tap(kConfirm);
    ASSERT_TRUE(game.RunUntil([&] { return game.closeRequests > 0; }));
    EXPECT_EQ(game.closeRequests, 1);
}

} // namespace
