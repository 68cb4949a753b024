#include "game/CPocketbookScene.h"

#include "app/CSceneFactory.h"
#include "app/GameProgressData.h"
#include "app/KaSceneController.h"
#include "app/PartyCarryOver.h"
#include "app/ScriptPackRunner.h"
#include "app/SoundManager.h"
#include "dungeon/ResultScreen.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/media/CBmpFont.h"
#include "game/GameSceneKinds.h"
#include "kfapack/KfaWriter.h"
#include "support/FramePump.h"
#include "support/RecordingAudioDevice.h"
#include "support/TestDataArchive.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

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
        kfapack::PackOptions options;
        options.scrambled = true;
        soundBytes = kfapack::PackArchive({{"bgm.snd", TestDataArchive::SoundBank(SoundManager::kBGMCount)},
                                           {"se.snd", TestDataArchive::SoundBank(SoundManager::kSECount)},
                                           {"voice.snd", TestDataArchive::SoundBank(SoundManager::kVoiceCount)}},
                                          options);
        ASSERT_TRUE(soundArchive.OpenFromMemory(soundBytes.data(), std::uint32_t(soundBytes.size()),
                                                &Kavra::FileArchiver::kArchiveKeyByte));
        ASSERT_TRUE(soundArchive.PreloadAll());
        ASSERT_TRUE(sound.Open(&device, &soundArchive));
        pump.SetSoundManager(&sound);
        RegisterGameSceneKinds(pump.Factory());
        PartyCarryOver::Instance().TitleMenuFlag = 0;
    }
    void TearDown() override
    {
        pump.GetSceneController()->Clear();
        sound.Close();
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
        for (std::size_t i = seen; i < device.created.size(); ++i)
            ids.push_back(device.created[i]->head);
        seen = device.created.size();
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
    RecordingAudioDevice device;
    Kavra::FileArchiver::KaArchiveManager soundArchive;
    std::vector<std::uint8_t> soundBytes;
    SoundManager sound;
    std::size_t seen = 0;
};

TEST_F(PocketbookTest, WithoutASaveNothingIsListedAndConfirmDoesNothing)
{
    ASSERT_TRUE(pump.Enter(CSceneFactory::kPocketbook));
    EXPECT_EQ(pump.loads, 1);
    EXPECT_EQ(sound.GetCurrentBGM(), 0);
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
    EXPECT_FALSE(sound.IsBGMPlaying());

    // Confirm moves the scene on until it ends.
    for (int i = 0; i < 60; ++i) {
        pump.Run(20);
        if (Scene().GetSubMode() != CPocketbookScene::kReplayMode)
            break;
        Press(kConfirmKey);
    }
    EXPECT_EQ(Scene().GetSubMode(), 1);
    EXPECT_FALSE(Scene().IsReplaying());
    EXPECT_EQ(sound.GetCurrentBGM(), 0);
    EXPECT_TRUE(sound.IsBGMPlaying());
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
