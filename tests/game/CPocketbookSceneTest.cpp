#include "game/CPocketbookScene.h"

#include "adventure/AdvTextureStreamer.h"
#include "app/AppProgramFixture.h"
#include "app/CGameManager.h"
#include "app/CSceneFactory.h"
#include "app/CTitleScene.h"
#include "app/HeadlessRun.h"
#include "app/SaveFileWriter.h"
#include "app/SaveGame.h"
#include "app/SaveSlot.h"
#include "app/SaveTestFixtures.h"
#include "app/GameProgressData.h"
#include "app/KaSceneController.h"
#include "app/PartyCarryOver.h"
#include "app/ScriptPackRunner.h"
#include "app/SoundManager.h"
#include "dungeon/ResultScreen.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/media/CBmpFont.h"
#include "dungeon/run/GameSceneKinds.h"
#include "kfapack/KfaWriter.h"
#include "support/FramePump.h"
#include "support/RecordingSound.h"
#include "support/TestDataArchive.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// Keyboard keys of the game buttons (the default binds).
constexpr std::int32_t kUpKey = 120, kRightKey = 123, kDownKey = 125, kLeftKey = 122, kConfirmKey = 43,
                       kCancelKey = 29, kPreviousKey = 15, kNextKey = 16;

// The scene on the game's own data file (its script pack, sprites and story pictures), with
// a recorded sound device.
class PocketbookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto data = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "morvandel4.dat";
        ASSERT_TRUE(Kavra::FileArchiver::GetDataArchive().OpenFromFile(data.string(), &Kavra::FileArchiver::kArchiveKeyByte));
        Kavra::FileArchiver::KaArchiveManager fontBank;
        ASSERT_TRUE(OpenScriptPack(fontBank, "font.cat"));
        for (std::uint32_t i = 0; i < fonts.size(); ++i) {
            const auto bytes = Kavra::FileArchiver::ReadArchiveData(&fontBank, 2 * i);
            ASSERT_TRUE(bytes);
            fonts[i].SetRenderer(pump.GetRenderer());
            ASSERT_TRUE(fonts[i].Load(bytes.Data(), bytes.Size()));
        }
        pump.SetFonts(fonts.data());
        ASSERT_TRUE(sound.Open());
        pump.SetSoundManager(&sound.manager);
        RegisterGameSceneKinds(pump.Factory());
        PartyCarryOver::Instance().TitleMenuFlag = 0;
    }
    void TearDown() override
    {
        pump.GetSceneController()->Clear();
        sound.manager.Close();
        for (auto& font : fonts)
            font.Unload();
        Kavra::FileArchiver::GetDataArchive().Close();
    }

    CPocketbookScene& Scene()
    {
        auto* scene = dynamic_cast<CPocketbookScene*>(pump.GetSceneController()->GetTopScene().get());
        EXPECT_NE(scene, nullptr);
        return *scene;
    }
    /// Holds a key for two frames and lets it go for one.
    void Press(std::int32_t key)
    {
        pump.Keys().Hold(key);
        pump.Run(2);
        pump.Keys().Let(key);
        pump.Run(1);
    }
    /// The sounds started since the last call, by bank entry (only effects start while the
    /// tests look).
    std::vector<std::int32_t> TakeEffects()
    {
        std::vector<std::int32_t> ids;
        for (std::size_t i = seen; i < sound.device.created.size(); ++i)
            ids.push_back(sound.device.created[i]->head);
        seen = sound.device.created.size();
        return ids;
    }
    void SetFlag(std::int32_t flag) { pump.GetProgressData()->GameFlags[flag / 8] |= std::uint8_t(1u << (flag % 8)); }
    void FileRecords(std::int32_t dungeon, std::int32_t count)
    {
        for (std::int32_t i = 0; i < count; ++i) {
            RunRecord& record = pump.GetProgressData()->RunRecords[dungeon][i];
            record.DungeonId = static_cast<std::int16_t>(dungeon);
            record.Score = static_cast<std::uint32_t>(1000 - i);
        }
    }

    Kavra::Testing::FramePump pump;
    std::array<Kavra::FontLib::CBmpFont, 3> fonts;
    RecordingSound sound;
    std::size_t seen = 0;
};

TEST_F(PocketbookTest, WithoutASaveNothingIsListedAndConfirmDoesNothing)
{
    ASSERT_TRUE(pump.Enter(CSceneFactory::kPocketbook));
    EXPECT_EQ(pump.loads, 1);
    EXPECT_EQ(sound.manager.GetCurrentBGM(), 0);
    EXPECT_TRUE(Scene().RecordPages().empty());
    TakeEffects();
    Press(kConfirmKey);
    Press(kDownKey);
    EXPECT_EQ(Scene().GetSubMode(), 0);
    EXPECT_TRUE(TakeEffects().empty());
}

TEST_F(PocketbookTest, EveryListedDungeonFillsPagesOfSevenAndOpensItsRecords)
{
    for (std::int32_t flag = 1; flag <= 11; ++flag)
        SetFlag(flag);
    SetFlag(203);
    for (std::int32_t d = 0; d < 13; ++d)
        FileRecords(d, d == 12 ? 2 : 5);
    ASSERT_TRUE(pump.Enter(CSceneFactory::kPocketbook));

    const auto& pages = Scene().RecordPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), 7u);
    ASSERT_EQ(pages[1].size(), 5u);
    std::vector<std::int32_t> second;
    for (const auto& entry : pages[1])
        second.push_back(entry.dungeon);
    EXPECT_EQ(second, (std::vector<std::int32_t>{7, 8, 9, 10, 12})) << "dungeon 11 is never listed";
    EXPECT_EQ(pages[1][4].records, 2);

    // Right turns the page, up wraps to its last row; the dungeon's records open on confirm.
    Press(kRightKey);
    Press(kUpKey);
    EXPECT_EQ(Scene().RecordPage(), 1);
    EXPECT_EQ(Scene().RecordRow(), 4);
    TakeEffects();
    Press(kConfirmKey);
    EXPECT_EQ(Scene().GetSubMode(), 1);
    EXPECT_EQ(TakeEffects(), (std::vector<std::int32_t>{CPocketbookScene::kSEConfirm}));
    Press(kUpKey);
    EXPECT_EQ(Scene().RecordIndex(), 1) << "wraps among the two records";

    // The chosen record opens in the viewer; confirm closes it again.
    Press(kConfirmKey);
    EXPECT_EQ(Scene().GetSubMode(), 2);
    ASSERT_TRUE(Scene().RecordViewer()->IsActive());
    EXPECT_EQ(Scene().RecordViewer()->GetRecord().Score, 999u);
    Press(kConfirmKey);
    EXPECT_EQ(Scene().GetSubMode(), 1);
    EXPECT_FALSE(Scene().RecordViewer()->IsActive());
}

TEST_F(PocketbookTest, TabKeysWrapAround)
{
    ASSERT_TRUE(pump.Enter(CSceneFactory::kPocketbook));
    TakeEffects();
    Press(kPreviousKey);
    EXPECT_EQ(Scene().GetTab(), CPocketbookScene::kMoviesTab);
    Press(kNextKey);
    EXPECT_EQ(Scene().GetTab(), CPocketbookScene::kRecordsTab);
    EXPECT_EQ(TakeEffects(), (std::vector<std::int32_t>{CPocketbookScene::kSECursor})) << "one sound, played twice";
}

TEST_F(PocketbookTest, ALockedGroupIsChosenButNotOpenedAndAnEventReplaysToItsEnd)
{
    SetFlag(1);  // group 0
    SetFlag(34); // its first event, the opening
    ASSERT_TRUE(pump.Enter(CSceneFactory::kPocketbook));
    Press(kNextKey);
    Press(kNextKey);
    ASSERT_EQ(Scene().GetTab(), CPocketbookScene::kEventsTab);

    Press(kRightKey); // group 1, locked
    EXPECT_EQ(Scene().GetCursor(), 1);
    TakeEffects();
    Press(kConfirmKey);
    EXPECT_EQ(Scene().GetSubMode(), 0);
    EXPECT_EQ(TakeEffects(), (std::vector<std::int32_t>{CPocketbookScene::kSERefused}));

    Press(kLeftKey);
    Press(kConfirmKey);
    ASSERT_EQ(Scene().GetSubMode(), 1);
    EXPECT_EQ(Scene().GetEventGroup(), 0);
    Press(kDownKey); // the second event is locked
    Press(kConfirmKey);
    EXPECT_EQ(Scene().GetSubMode(), 1);
    Press(kUpKey);
    Press(kConfirmKey);
    ASSERT_EQ(Scene().GetSubMode(), CPocketbookScene::kReplayMode);
    EXPECT_TRUE(Scene().IsReplaying());
    EXPECT_FALSE(sound.manager.IsBGMPlaying());
    // The screen mode changes during the replay: its pictures load again after the reset.
    Scene().OnLostDevice();
    EXPECT_TRUE(AdvTextureStreamer::Instance().IsPaused());
    Scene().OnResetDevice();
    EXPECT_FALSE(AdvTextureStreamer::Instance().IsPaused());

    // Confirm moves the scene on until it ends.
    for (int i = 0; i < 60; ++i) {
        pump.Run(20);
        if (Scene().GetSubMode() != CPocketbookScene::kReplayMode)
            break;
        Press(kConfirmKey);
    }
    EXPECT_EQ(Scene().GetSubMode(), 1);
    EXPECT_FALSE(Scene().IsReplaying());
    EXPECT_EQ(sound.manager.GetCurrentBGM(), 0);
    EXPECT_TRUE(sound.manager.IsBGMPlaying());
}

TEST_F(PocketbookTest, LeavingReturnsToTheTitleAtItsMenu)
{
    ASSERT_TRUE(pump.Enter(CSceneFactory::kPocketbook));
    Press(kCancelKey);
    EXPECT_TRUE(Scene().IsLeaving());
    EXPECT_EQ(PartyCarryOver::Instance().TitleMenuFlag, 1);
    ASSERT_TRUE(pump.RunUntil([&] { return pump.GetSceneController()->GetTopSceneNumber() == CSceneFactory::kTitle; }));
}

} // namespace

// The real program, run headless with scripted keys: the title hands over to the pocketbook
// on its first frame.
class PocketbookProgram : public AppProgramFixture {
protected:
    struct Seen {
        std::size_t pages = 0, firstPage = 0, secondPage = 0;
        std::int32_t tabAfterPrevious = -1, tabAfterNext = -1, openedGroup = -1;
        bool leftForTitle = false;
    };

    /// Runs `frames` frames with keys pressed (held two frames) at the given frames; `look`
    /// runs after each frame while the pocketbook is on top.
    void Run(std::uint64_t frames, const std::vector<std::pair<std::uint64_t, int>>& presses,
             const std::function<void(CPocketbookScene&, std::uint64_t)>& look, const std::string& png = {})
    {
        HeadlessRunRequest request;
        request.options = options_;
        request.options.sceneKinds = RegisterGameSceneKinds;
        request.options.fixedFrameSeconds = 1.0f / 60; // the same picture on every run
        request.frames = frames;
        request.keys.resize(frames);
        for (const auto& [frame, key] : presses)
            for (std::uint64_t f = frame; f < frame + 2 && f < frames; ++f)
                request.keys[f].push_back(key);
        request.pngPath = png;
        request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
            auto* scenes = game.GetSceneController();
            if (frame == 0 && withSave)
                WriteFullSave();
            if (frame == 1)
                scenes->RequestScene(CSceneFactory::kPocketbook);
            if (auto* scene = dynamic_cast<CPocketbookScene*>(scenes->GetTopScene().get()))
                look(*scene, frame);
            else if (frame > 2)
                topAfterPocketbook = scenes->GetTopSceneNumber();
        };
        const HeadlessRunResult result = RunHeadless(request);
        EXPECT_EQ(result.exitCode, 0);
    }
    /// A save in the slot (written by the running game) with every list flag and five runs of
    /// every dungeon.
    void WriteFullSave()
    {
        save_test::FakeHost host;
        for (int flag : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 203})
            host.progress.GameFlags[flag / 8] |= std::uint8_t(1u << (flag % 8));
        for (int d = 0; d < 13; ++d)
            for (int r = 0; r < 5; ++r) {
                RunRecord& record = host.progress.RunRecords[d][r];
                record.DungeonId = static_cast<std::int16_t>(d);
                record.Score = static_cast<std::uint32_t>(100000 * (13 - d) - 1000 * r);
                record.Time = 1800.0 + 600 * r;
                record.Floor = static_cast<std::int16_t>(5 + d);
                record.Partners[0].FriendType = static_cast<std::uint8_t>(r % 4);
            }
        SaveFileWriter writer;
        EXPECT_TRUE(SaveGame(host, SaveSlot(), writer));
    }

    bool withSave = false;
    std::int32_t topAfterPocketbook = -1;
};

TEST_F(PocketbookProgram, WithoutASaveNoDungeonIsListedAndConfirmDoesNothing)
{
    std::size_t pages = 99;
    std::int32_t subMode = -1;
    Run(100, {{60, kConfirmKey}}, [&](CPocketbookScene& scene, std::uint64_t) {
        pages = scene.RecordPages().size();
        subMode = scene.GetSubMode();
    });
    EXPECT_EQ(pages, 0u);
    EXPECT_EQ(subMode, 0);
}

TEST_F(PocketbookProgram, ListsTwelveDungeonsWrapsTabsOpensAGroupAndLeavesForTheTitle)
{
    withSave = true;
    PartyCarryOver::Instance().TitleMenuFlag = 0;
    Seen seen;
    // 40: previous tab (to 3); 50: next (back to 0); 60, 70: next twice (to 2); 80: right to
    // group 1; 90: confirm opens it; 100: cancel closes it; 110: cancel leaves.
    Run(200,
        {{40, kPreviousKey}, {50, kNextKey}, {60, kNextKey}, {70, kNextKey}, {80, kRightKey}, {90, kConfirmKey},
         {100, kCancelKey}, {110, kCancelKey}},
        [&](CPocketbookScene& scene, std::uint64_t frame) {
            if (frame == 30) {
                seen.pages = scene.RecordPages().size();
                seen.firstPage = scene.RecordPages().empty() ? 0 : scene.RecordPages()[0].size();
                seen.secondPage = scene.RecordPages().size() < 2 ? 0 : scene.RecordPages()[1].size();
            }
            if (frame == 45)
                seen.tabAfterPrevious = scene.GetTab();
            if (frame == 55)
                seen.tabAfterNext = scene.GetTab();
            if (frame == 95)
                seen.openedGroup = scene.GetSubMode() == 1 ? scene.GetEventGroup() : -1;
            if (scene.IsLeaving())
                seen.leftForTitle = PartyCarryOver::Instance().TitleMenuFlag == 1;
        });
    EXPECT_EQ(seen.pages, 2u);
    EXPECT_EQ(seen.firstPage, 7u);
    EXPECT_EQ(seen.secondPage, 5u);
    EXPECT_EQ(seen.tabAfterPrevious, CPocketbookScene::kMoviesTab);
    EXPECT_EQ(seen.tabAfterNext, CPocketbookScene::kRecordsTab);
    EXPECT_EQ(seen.openedGroup, 1);
    EXPECT_TRUE(seen.leftForTitle) << "the title opens at its menu";
    EXPECT_EQ(topAfterPocketbook, CSceneFactory::kTitle);
}

TEST_F(PocketbookProgram, RecordsTabPicture)
{
    // Writes the records tab with the first dungeon's five runs chosen, when asked for.
    const char* out = std::getenv("KAVRA_POCKETBOOK_PNG");
    if (!out)
        GTEST_SKIP() << "set KAVRA_POCKETBOOK_PNG to write the picture";
    withSave = true;
    std::int32_t subMode = -1;
    Run(90, {{50, kConfirmKey}}, [&](CPocketbookScene& scene, std::uint64_t) { subMode = scene.GetSubMode(); },
        out);
    EXPECT_EQ(subMode, 1);
}

// Play time counts every frame, the title's and the pocketbook's too, and each of them reads
// the save back as it opens: the time counted since the save was written must stay. From a
// save of 2:09: title, pocketbook, back to the title, the pocketbook again, all by the keys.
TEST_F(PocketbookProgram, PlayTimeKeepsCountingThroughTheTitleAndThePocketbook)
{
    constexpr double kSavedPlayTime = 129;
    constexpr std::uint64_t kLookAfter = 30; // frames the pocketbook is open before its figure is read
    {
        save_test::FakeHost host;
        host.progress.PlayTime = kSavedPlayTime;
        host.progress.GameFlags[CTitleScene::kRouteSixClear / 8] |= 1u << (CTitleScene::kRouteSixClear % 8);
        SaveFileWriter writer; // the slot named in full: a run before may have left another base folder
        ASSERT_TRUE(SaveGame(host, SaveSlot(dir_.Path(), 0), writer));
    }
    struct Visit {
        std::uint64_t frame;
        double figure;
    };
    std::vector<Visit> visits;
    std::vector<std::string> falls;
    double previous = 0;
    std::uint64_t openedAt = 0;
    bool inPocketbook = false;
    std::vector<int> next;

    HeadlessRunRequest request;
    request.options = options_;
    request.options.sceneKinds = RegisterGameSceneKinds;
    request.options.fixedFrameSeconds = 1.0f / 60;
    request.options.drawEvery = 6; // the figure is the record's own, which the statistics page draws
    request.frames = 3000;
    request.keysOfFrame = [&](std::uint64_t) { return std::exchange(next, {}); };
    request.frameHook = [&](CGameManager& game, std::uint64_t frame, bool) {
        const double figure = game.GetProgressData()->PlayTime;
        if (figure < previous)
            falls.push_back("frame " + std::to_string(frame) + ": " + std::to_string(previous) + " -> " +
                            std::to_string(figure));
        previous = figure;
        const auto top = game.GetSceneController()->GetTopScene();
        const bool tap = frame % 12 < 2; // keys held two frames, then let go for ten
        if (std::dynamic_pointer_cast<CPocketbookScene>(top)) {
            if (!inPocketbook)
                openedAt = frame;
            inPocketbook = true;
            if (frame - openedAt == kLookAfter) {
                visits.push_back({frame, figure});
                if (visits.size() == 2)
                    game.RequestClose();
            }
            if (frame - openedAt > kLookAfter && tap)
                next = {kCancelKey};
            return;
        }
        inPocketbook = false;
        const auto title = std::dynamic_pointer_cast<CTitleScene>(top);
        if (!title || !tap)
            return;
        if (title->GetSubState() == CTitleScene::kMenu) {
            const auto& rows = title->GetMenu();
            const bool there = rows.at(static_cast<std::size_t>(title->GetCursor())).choice == CTitleScene::kPocketbook;
            next = {there ? kConfirmKey : kDownKey};
        } else if (title->GetSubState() == CTitleScene::kEnter || title->GetSubState() == CTitleScene::kTitleAnimation) {
            next = {kConfirmKey}; // past the opening and the title's animation
        }
    };
    const HeadlessRunResult result = RunHeadless(request);
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_EQ(visits.size(), 2u) << "the pocketbook was not opened twice";
    EXPECT_TRUE(falls.empty()) << "the play time fell at " << falls.front();
    EXPECT_GE(visits[0].figure, kSavedPlayTime);
    // Every frame between the two looks was counted, at the fixed step.
    const double played = static_cast<double>(visits[1].frame - visits[0].frame) * static_cast<double>(1.0f / 60);
    EXPECT_NEAR(visits[1].figure - visits[0].figure, played, 1e-6) << "frames apart: " << visits[1].frame - visits[0].frame;
}
