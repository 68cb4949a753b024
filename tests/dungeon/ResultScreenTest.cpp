/*
 * Runs the result screen on a frame pump with recorded sound, input and drawing, and checks what
 * it plays, shows and answers. A run is handed over with Record, or with ShowStored for an old
 * one, and Open then starts the screen; Update is called each frame until it returns true for
 * closed. The outcome flags decide the jingle and the closing voice, while the progress data
 * decides the picture and who speaks. Sounds are read from the device's log and pictures from the
 * drawer's list. Both lists keep growing, so the tests clear them before the part they measure.
 */
#include "support/FramePump.h"
#include "support/RecordingSound.h"
#include "support/SynchronousWorkerPool.h"
#include "support/TestDataArchive.h"
#include "support/UiRig.h"

#include "app/AdvVoiceNames.h"
#include "app/CharacterVoice.h"
#include "app/DungeonTitleTable.h"
#include "app/GameProgressData.h"
#include "app/SoundManager.h"
#include "dungeon/ResultPanelParts.h"
#include "dungeon/ResultScreen.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/random/KaXorshiftRandomGenerator.h"
#include "kfapack/KfaWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr std::int32_t kConfirmKey = 43, kPreviousPageKey = 15, kNextPageKey = 16;

// Builds an archive in which the content of each entry is simply its own name.
std::vector<std::uint8_t> FlatBank(const std::vector<std::string>& names)
{
    std::vector<kfapack::PackEntry> entries;
    for (const std::string& name : names)
        entries.push_back({name, std::vector<std::uint8_t>(name.begin(), name.end())});
    return kfapack::PackArchive(entries, {});
}

// Holds what a screen needs around it, so that a test only constructs the ResultScreen itself. The
// screens are locals of the tests and are gone before TearDown closes the sound manager.
class ResultScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sound.Open());
        pump.SetSoundManager(&sound.manager);
        RunRecord::Reset(record);
        record.Time = 3725;
        record.Turns = 321;
    }
    void TearDown() override
    {
        // The pump was given the address of this array, so it is detached here. The array is the
        // last member and is destroyed before the pump. Unload also runs for tests that loaded no
        // font.
        for (auto& font : fonts)
            font.Unload();
        pump.SetFonts(nullptr);
        sound.manager.Close();
    }

    /// The pump draws text with the test font, which draws every full-width character from
    /// x 600 of its page.
    void UseTestFonts()
    {
        // A failing ASSERT below leaves only this function, which is why callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        const std::vector<std::uint8_t> fontBytes = uirig_detail::FontBytes();
        for (auto& font : fonts) {
            font.SetRenderer(pump.GetRenderer());
            ASSERT_TRUE(font.Load(fontBytes.data(), static_cast<std::uint32_t>(fontBytes.size())));
        }
        pump.SetFonts(fonts.data());
    }

    /// The draws of one frame of the screen opened on the record, once it has settled.
    const auto& SettledDraws(ResultScreen& screen)
    {
        screen.Record(ResultScreen::kFlagGameOver, record);
        screen.Open();
        Frames(screen, 200);
        // Cleared after the frames, so that the list holds the draws of a single Draw call. The
        // reference returned is to the drawer's own list, and the next clear or draw changes what
        // it shows.
        pump.Drawer().ClearRecords();
        screen.Draw();
        return pump.Drawer().draws;
    }

    /// The ids of the effects and voices started so far (the bank entries' own indices).
    std::vector<std::int32_t> Started(std::int32_t mode)
    {
        // A negative mode matches sounds of every mode. The ids come in the order in which the
        // sounds were created, so the last one is the latest started.
        std::vector<std::int32_t> ids;
        for (const auto& log : sound.device.created)
            if (log->mode == mode || mode < 0)
                ids.push_back(log->head);
        return ids;
    }
    std::vector<std::int32_t> AllStarted() { return Started(-1); }

    /// Runs frames; true once the screen answered that it closed.
    bool Frames(ResultScreen& screen, int frames)
    {
        // Stops at the first true, so a screen that has closed is not updated again.
        bool closed = false;
        for (int i = 0; i < frames && !closed; ++i) {
            pump.Step();
            closed = screen.Update(Kavra::Testing::FramePump::kFrameSeconds);
        }
        return closed;
    }
    bool Press(ResultScreen& screen, std::int32_t key)
    {
        // Holds the key for two frames and then runs one with the key up, so that pressing the
        // same key again counts as a new press. If the screen closes while the key is down, the
        // short circuit skips the last frame.
        pump.Keys().Hold(key);
        const bool closed = Frames(screen, 2);
        pump.Keys().Let(key);
        return closed || Frames(screen, 1);
    }

    Kavra::Testing::SynchronousWorkerPool pool;
    Kavra::Testing::FramePump pump;
    TestDataArchive data{{{"result.cat", FlatBank({"panel"})}, {"resultimage.cat", FlatBank({"end0", "end1"})}}};
    RecordingSound sound;
    RunRecord record{};
    std::array<Kavra::FontLib::CBmpFont, 3> fonts;
};

// Time above the limit shows as 99:59:59, fractions are cut off and negative time counts as 0. For
// 3725.9 that is 3600 + 2 * 60 + 5, so 1 hour, 2 minutes and 5 seconds. Hours are padded to three
// places, minutes and seconds to two.
TEST(ResultScreenTime, PlayTimeIsCappedAt99Hours)
{
    EXPECT_EQ(ResultScreen::FormatPlayTime(100.0 * 3600), " 99時間59分59秒");
    EXPECT_EQ(ResultScreen::FormatPlayTime(3725.9), "  1時間 2分 5秒");
    EXPECT_EQ(ResultScreen::FormatPlayTime(-5), "  0時間 0分 0秒");
}

TEST_F(ResultScreenTest, JingleAndClosingVoiceByOutcome)
{
    // One outcome with the sounds it should start. The fourth case sets game over and game clear
    // together, and clear wins.
    struct Case {
        std::uint32_t flags;
        ResultScreen::Outcome outcome;
        std::int32_t jingle; // -1 none
        const char* voiceKind; // null: no closing voice
    };
    const Case cases[] = {
        {ResultScreen::kFlagGiveUp, ResultScreen::GiveUp, 222, nullptr},
        {ResultScreen::kFlagReturn, ResultScreen::Return, 224, nullptr},
        {ResultScreen::kFlagGameOver, ResultScreen::GameOver, 223, "B"},
        {ResultScreen::kFlagGameOver | ResultScreen::kFlagGameClear, ResultScreen::GameClear, 224, "A"},
        {0, ResultScreen::None, -1, nullptr},
    };
    for (const Case& c : cases) {
        // The log is shared by all cases, so the sounds of the case before have to go first.
        sound.device.created.clear();
        ResultScreen screen(pump);
        screen.Record(c.flags, record);
        EXPECT_EQ(screen.GetOutcome(), c.outcome);
        screen.Open();
        // The screen does not close by itself at the end of its animation; it waits for the
        // player.
        EXPECT_FALSE(Frames(screen, 200)); // past the end of the animation
        const auto ids = AllStarted();
        std::vector<std::int32_t> expected;
        if (c.jingle >= 0)
            expected.push_back(c.jingle);
        if (c.voiceKind) {
            // Each outcome that has a voice has two lines, ending in 0 and 1, and one is picked at
            // random, so the test accepts either. The voice starts after the jingle and is
            // therefore the last id. This test sets no game flags, and the speaker it expects is
            // Sanae.
            const std::string stem = std::string("Sanae_voice_Result_") + c.voiceKind + "_00";
            ASSERT_EQ(ids.size(), expected.size() + 1) << c.flags;
            EXPECT_TRUE(ids.back() == AdvVoiceNames::IdOf(stem + "0") || ids.back() == AdvVoiceNames::IdOf(stem + "1"))
                << ids.back();
            EXPECT_EQ(std::vector<std::int32_t>(ids.begin(), ids.end() - 1), expected);
        } else {
            EXPECT_EQ(ids, expected) << c.flags;
        }
    }
}

// The closing line is the title caller's own, for each of the 21 callers: one of their two
// result lines of the outcome.
TEST_F(ResultScreenTest, EachTitleCallerClosesWithTheirOwnResultLine)
{
    // The position in this list is the number PickTitleCharacter returns for that caller, so the
    // order must match.
    const char* const callers[] = {"Sanae",  "Suwako", "Kanako",    "Reimu",  "Riduzi", "Meiling",      "Sakuya",
                                   "Yukari", "Aya",    "Rinnosuke", "Tenshi", "Akyu",   "Cirno",        "Tei",
                                   "Nitori", "Medicine", "Guard",   "Yamame", "Ajyui",  "Nitori_Adult", "Udongein"};
    // The flags are packed eight to a byte: flag 12 is bit 4 of byte 1, and flag 74 is bit 2 of
    // byte 9.
    std::uint8_t* flags = pump.GetProgressData()->GameFlags;
    // Routes 1 to 9 cleared and the three chapter endings seen: all 21 callers, in caller order.
    for (int flag : {12, 13, 14, 15, 16, 17, 18, 19, 20, 64, 74, 80})
        flags[flag / 8] = std::uint8_t(flags[flag / 8] | 1 << (flag % 8));
    for (std::int32_t caller = 0; caller < std::int32_t(std::size(callers)); ++caller) {
        SCOPED_TRACE(callers[caller]);
        // Looks for a seed whose first random number picks this caller. The same seed then goes
        // into the pump's generator, which makes the screen's own pick predictable. This relies on
        // the screen using the first number after seeding for the caller; a draw made earlier
        // would shift the result. The search has no upper limit, so each caller must be reachable
        // with the flags set above.
        std::uint32_t seed = 1;
        for (Kavra::Random::KaXorshiftRandomGenerator pick;; ++seed) {
            pick.Seed(seed);
            if (PickTitleCharacter(flags, pick.Next()) == caller)
                break;
        }
        pump.GetRandom().Seed(seed);
        sound.device.created.clear();
        ResultScreen screen(pump);
        screen.Record(ResultScreen::kFlagGameOver, record);
        screen.Open();
        Frames(screen, 200);
        const std::vector<std::int32_t> ids = AllStarted();
        ASSERT_FALSE(ids.empty());
        const std::string stem = std::string(callers[caller]) + "_voice_Result_B_00";
        EXPECT_TRUE(ids.back() == AdvVoiceNames::IdOf(stem + "0") || ids.back() == AdvVoiceNames::IdOf(stem + "1"))
            << AdvVoiceNames::All().at(std::size_t(ids.back()));
        for (const auto& log : sound.device.created)
            log->playing = false; // the line has been said: its voice slot is free again
        Frames(screen, 1);
    }
}

// Confirm means two things, told apart by the timer: before kEnd it moves the timer there, and at
// kEnd it closes the screen. Press holds the key for two frames, so the first press also shows
// that a held key counts once; otherwise it would jump and close in one go.
TEST_F(ResultScreenTest, ConfirmDuringTheAnimationJumpsToTheEndThenCloses)
{
    ResultScreen screen(pump);
    screen.Record(ResultScreen::kFlagGameClear, record);
    screen.Open();
    EXPECT_FALSE(Frames(screen, 10));
    EXPECT_LT(screen.Timer(), ResultScreen::kEnd);
    EXPECT_FALSE(Press(screen, kConfirmKey)); // jumps, does not close
    EXPECT_FLOAT_EQ(screen.Timer(), ResultScreen::kEnd);
    EXPECT_FALSE(Frames(screen, 30));
    // Jumping ahead neither drops the closing voice nor starts the jingle a second time.
    EXPECT_EQ(AllStarted().size(), 2u); // the jingle and one closing voice
    EXPECT_TRUE(Press(screen, kConfirmKey));
    for (const auto& log : sound.device.created)
        EXPECT_FALSE(log->playing); // jingle and voice stopped on closing
}

// One partner adds a second page. Next goes from 0 to 1 and back round to 0, and previous from 0
// lands on 1, the last page.
TEST_F(ResultScreenTest, OnePartnerGivesTwoPagesThatWrap)
{
    record.Partners[0].FriendType = 1;
    ResultScreen screen(pump);
    screen.Record(ResultScreen::kFlagReturn, record);
    screen.Open();
    EXPECT_EQ(screen.PageCount(), 2);
    Frames(screen, 200);
    // Removes the jingle from the log, so that only the sounds of turning pages are counted below.
    sound.device.created.clear();
    Press(screen, kNextPageKey);
    EXPECT_EQ(screen.Page(), 1);
    Press(screen, kNextPageKey);
    EXPECT_EQ(screen.Page(), 0);
    Press(screen, kPreviousPageKey);
    EXPECT_EQ(screen.Page(), 1);
    // SE 0 once per page change (a still-listed effect restarts on its own source).
    std::int32_t pagePlays = 0;
    // Adds up plays and not log entries, because a repeated effect may play again on the entry it
    // already has.
    for (const auto& log : sound.device.created)
        pagePlays += log->head == 0 ? log->plays : 0;
    EXPECT_EQ(pagePlays, 3);
    // Compares with as many zeros as there are ids, which means that no sound other than effect 0
    // was started.
    EXPECT_EQ(AllStarted(), std::vector<std::int32_t>(AllStarted().size(), 0));
}

// Looking at an old record skips the whole show: the timer stands at kEnd from the start, no
// jingle or voice is played, and a single confirm closes the screen instead of jumping first.
TEST_F(ResultScreenTest, StoredRecordOpensAtTheEndSilently)
{
    // Set before Record, as the picture checked below follows from this value.
    pump.GetProgressData()->Values[ResultScreen::kEndingTypeValue] = 1;
    ResultScreen screen(pump);
    screen.Record(ResultScreen::kFlagGameClear, record);
    EXPECT_EQ(screen.ImageId(), 1);
    sound.device.created.clear();
    screen.ShowStored(record);
    screen.Open();
    EXPECT_FLOAT_EQ(screen.Timer(), ResultScreen::kEnd);
    EXPECT_FALSE(Frames(screen, 5));
    EXPECT_TRUE(AllStarted().empty());
    EXPECT_TRUE(Press(screen, kConfirmKey));
}

TEST_F(ResultScreenTest, DrawsThePictureThenPanelsSlidingIn)
{
    pump.GetProgressData()->Values[ResultScreen::kEndingTypeValue] = 0;
    ResultScreen screen(pump);
    screen.Record(ResultScreen::kFlagGameOver, record);
    screen.Open();
    Frames(screen, 200);
    auto& drawer = pump.Drawer();
    drawer.ClearRecords();
    screen.Draw();
    ASSERT_FALSE(drawer.draws.empty());
    EXPECT_EQ(drawer.draws[0].destination.right, 1280); // the picture over the whole screen
    ASSERT_FALSE(drawer.fills.empty());
    // The first fill is the dimming with an alpha of 204 / 255 = 0.8.
    EXPECT_NEAR(drawer.fills[0].color[3], 204.0f / 255, 1e-6);
    // A panel slides 200 to the right, from -178 at the start to its resting place at 22.
    EXPECT_FLOAT_EQ(ResultScreen::SlideX(1), 22);
    EXPECT_FLOAT_EQ(ResultScreen::SlideX(0), -178);

    screen.ReleaseTextures(); // a lost device: nothing textured until the banks load again
    drawer.ClearRecords();
    screen.Draw();
    EXPECT_TRUE(drawer.draws.empty());
    screen.RestoreTextures();
    drawer.ClearRecords();
    screen.Draw();
    EXPECT_FALSE(drawer.draws.empty());
}

TEST_F(ResultScreenTest, TheDungeonPanelNamesTheRunsDungeonByItsTitle)
{
    ASSERT_NO_FATAL_FAILURE(UseTestFonts());
    // Counts the glyphs of the title on a fresh screen for the given dungeon. Source x 600 picks
    // out the full-width characters of the test font, and a top of 12 picks the row the title
    // stands in.
    const auto titleGlyphs = [&](std::int16_t dungeon) {
        record.DungeonId = dungeon;
        ResultScreen screen(pump);
        const auto& draws = SettledDraws(screen);
        return std::count_if(draws.begin(), draws.end(), [](const auto& d) {
            return d.source.left == 600 && d.destination.top == 12;
        });
    };
    // The titles use two bytes for each full-width character, so half the byte length is the
    // number of glyphs.
    EXPECT_EQ(titleGlyphs(3), static_cast<long>(std::strlen(DungeonTitleTable::Title(3)) / 2));
    EXPECT_EQ(titleGlyphs(12), static_cast<long>(std::strlen(DungeonTitleTable::Title(12)) / 2));
    EXPECT_EQ(titleGlyphs(-1), 0) << "an empty record has no title";
}

TEST_F(ResultScreenTest, EachAbilityTileCarriesItsMark)
{
    ASSERT_NO_FATAL_FAILURE(UseTestFonts());
    // 0 and 98 have marks; 150 has none and stays a bare tile.
    record.Leader.Weapon.Flags = RunItemSnapshot::kPresent;
    // Ability 0 is a real one with its own mark, so unused slots need kNoAbility; zeros there
    // would show up as further tiles.
    std::fill(std::begin(record.Leader.Weapon.Abilities), std::end(record.Leader.Weapon.Abilities),
              RunItemSnapshot::kNoAbility);
    const std::uint8_t abilities[] = {0, 150, 98};
    std::copy(std::begin(abilities), std::end(abilities), record.Leader.Weapon.Abilities);
    ResultScreen screen(pump);
    const auto& draws = SettledDraws(screen);
    // Finds the tile by the source corner of its icon and counts the full-width glyphs that start
    // strictly inside it. Counting begins at the tile because a mark is drawn on top of it and so
    // comes later in the list. A tile that was not drawn gives -1, which keeps ability 150 from
    // passing with 0 marks merely because its tile is absent.
    const auto marksOn = [&](std::int32_t ability) {
        ResultPanelPart icon;
        EXPECT_TRUE(ResultPanelParts::AbilityIcon(ability, icon));
        const auto tile = std::find_if(draws.begin(), draws.end(), [&](const auto& d) {
            return d.source.left == icon.left && d.source.top == icon.top;
        });
        if (tile == draws.end())
            return -1L;
        return static_cast<long>(std::count_if(tile, draws.end(), [&](const auto& d) {
            return d.source.left == 600 && d.destination.left > tile->destination.left &&
                   d.destination.left < tile->destination.right && d.destination.top > tile->destination.top &&
                   d.destination.top < tile->destination.bottom;
        }));
    };
    EXPECT_EQ(marksOn(0), 1);
    EXPECT_EQ(marksOn(98), 1);
    EXPECT_EQ(marksOn(150), 0);
}

} // namespace
