/*
 * Exercises the settings kept in config.ini: reading with defaults and limits, writing back, and
 * the choice made when no file exists yet. Each test that touches the disk writes its text into a
 * temporary directory, loads a GameSetting from it and inspects the fields, the saved text or
 * both. A setting has to be loaded before its fields reflect the file, and changes reach the disk
 * through Save. The IniFile test covers the text editing that keeps unrelated lines intact, and
 * the first-run tests feed in processor speeds and screen widths through callbacks.
 */
#include "app/GameSetting.h"

#include "app/FirstRunSettings.h"
#include "app/IniFile.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

namespace {

// The settings hold their key codes in vectors, so the fixed default arrays are copied into one
// for comparison.
std::vector<std::int32_t> Codes(const std::array<std::int32_t, GameSetting::kGameKeyCount>& table)
{
    return {table.begin(), table.end()};
}

} // namespace

TEST(GameSetting, MissingFileGivesTheReaderDefaults)
{
    TempDirectory dir;
    GameSetting setting(dir.File("config.ini"));
    // A missing file counts as a successful load, and the check at the end shows that loading does
    // not create it.
    ASSERT_TRUE(setting.Load());

    EXPECT_FALSE(setting.Fullscreen);
    EXPECT_TRUE(setting.ScreenSaverCancel);
    EXPECT_EQ(setting.FrameSkip, 0);
    EXPECT_EQ(setting.FontTexType, 1);
    EXPECT_EQ(setting.ActorTexType, 1);
    EXPECT_EQ(setting.MovieQuality, 1);
    EXPECT_EQ(setting.BGMVolume, 30);
    EXPECT_EQ(setting.SEVolume, 40);
    EXPECT_EQ(setting.VoiceVolume, 80);
    EXPECT_EQ(setting.KeyboardKeys, Codes(GameSetting::kDefaultKeyboardKeys));
    EXPECT_EQ(setting.PadKeys, Codes(GameSetting::kDefaultPadKeys));
    EXPECT_TRUE(setting.IDashMode && setting.RemindSelect && setting.ShowSukimaList && setting.HelpShowing);
    EXPECT_EQ(setting.MinimapPosition, 2);
    EXPECT_EQ(setting.AdvVoiceVolume, 80);
    EXPECT_TRUE(setting.VoiceWait);
    EXPECT_TRUE(setting.ShowRuby);
    // Never stored: the constructor's values stand.
    EXPECT_EQ(setting.ScreenWidth, 1280);
    EXPECT_EQ(setting.ScreenHeight, 720);
    EXPECT_EQ(setting.MasterVolume, 100);
    EXPECT_FALSE(setting.FileExists());
}

TEST(GameSetting, ValuesAreLimitedAsRead)
{
    struct Case {
        const char* section;
        const char* key;
        const char* text;
        // A pointer to member, so that one loop can check a different field in each row.
        std::int32_t GameSetting::*field;
        std::int32_t expected;
    };
    // Numbers out of range move to the nearest limit, even at the largest 32-bit value. Leading
    // spaces and trailing text around a number are accepted, and section and key names match
    // without regard to case. For MinimapPosition the default equals the upper limit, so "7" and
    // "two" both give 2 by different routes.
    const Case cases[] = {
        {"Sound", "SEVolume", "150", &GameSetting::SEVolume, 100},
        {"Sound", "SEVolume", "-5", &GameSetting::SEVolume, 0},
        {"Sound", "BGMVolume", "101", &GameSetting::BGMVolume, 100},
        {"Sound", "VoiceVolume", "-1", &GameSetting::VoiceVolume, 0},
        {"GameConfig", "MinimapPosition", "7", &GameSetting::MinimapPosition, 2},
        {"Graphics", "FontTexType", "5", &GameSetting::FontTexType, 1},
        // Only what the first run and the settings screens give: 0, 1 and 3 (2 stays 2).
        {"Graphics", "FrameSkip", "9", &GameSetting::FrameSkip, 3},
        {"Graphics", "FrameSkip", "2147483647", &GameSetting::FrameSkip, 3},
        {"Graphics", "FrameSkip", "-1", &GameSetting::FrameSkip, 0},
        {"Graphics", "FrameSkip", "2", &GameSetting::FrameSkip, 2},
        {"Graphics", "FrameSkip", " 1 frames", &GameSetting::FrameSkip, 1},
        {"graphics", "frameskip", "3", &GameSetting::FrameSkip, 3},
        // What is not a number takes the default, whatever the limits would make of 0.
        {"Sound", "BGMVolume", "abc", &GameSetting::BGMVolume, 30},
        {"Sound", "SEVolume", "", &GameSetting::SEVolume, 40},
        {"Sound", "VoiceVolume", "-", &GameSetting::VoiceVolume, 80},
        {"Graphics", "FontTexType", "x1", &GameSetting::FontTexType, 1},
        {"GameConfig", "MinimapPosition", "two", &GameSetting::MinimapPosition, 2},
        {"Graphics", "FrameSkip", "abc", &GameSetting::FrameSkip, 0},
    };
    for (const auto& c : cases) {
        // A new directory for each row keeps one row's file from affecting the next.
        TempDirectory dir;
        dir.Write("config.ini", std::string("[") + c.section + "]\r\n" + c.key + "=" + c.text + "\r\n");
        GameSetting setting(dir.File("config.ini"));
        setting.Load();
        EXPECT_EQ(setting.*c.field, c.expected) << c.section << "/" << c.key << "=" << c.text;
    }
}

TEST(GameSetting, AdventureVoiceKeepsTheLowByteThenAtMostHundred)
{
    // The value is cut to its low byte before the limit applies: 300 - 256 = 44, while -1 becomes
    // 255 and is then held to 100. 356 leaves exactly 100. Limiting first would turn 300 into 100
    // and -1 into 0.
    const std::pair<const char*, int> cases[] = {{"300", 44}, {"-1", 100}, {"90", 90}, {"356", 100}};
    for (const auto& [text, expected] : cases) {
        TempDirectory dir;
        dir.Write("config.ini", std::string("[Sound]\nVoiceVolume=7\n[Adventure]\nVoiceVolume=") + text + "\n");
        GameSetting setting(dir.File("config.ini"));
        setting.Load();
        EXPECT_EQ(setting.AdvVoiceVolume, expected) << text;
        EXPECT_EQ(setting.VoiceVolume, 7) << "the two VoiceVolume keys are separate";
    }
}

TEST(GameSetting, OnlyTheExactWordTrueIsTrue)
{
    const std::pair<const char*, bool> cases[] = {{"True", true}, {"true", false}, {"1", false}, {"TRUE", false}, {"False", false}};
    for (const auto& [text, expected] : cases) {
        TempDirectory dir;
        // Fullscreen defaults to false and HelpShowing to true. Checking both shows that an
        // unrecognised word reads as false rather than falling back to the default.
        dir.Write("config.ini", std::string("[Graphics]\nFullscreen=") + text + "\n[GameConfig]\nHelpShowing=" + text + "\n");
        GameSetting setting(dir.File("config.ini"));
        setting.Load();
        EXPECT_EQ(setting.Fullscreen, expected) << text;
        EXPECT_EQ(setting.HelpShowing, expected) << text;
    }
}

// Defaults apply to each key separately, so one stored entry changes one button and leaves the pad
// table whole.
TEST(GameSetting, PartialKeySectionKeepsTheOtherDefaults)
{
    TempDirectory dir;
    dir.Write("config.ini", "[Key]\nKey-3=40\n");
    GameSetting setting(dir.File("config.ini"));
    setting.Load();
    auto expected = Codes(GameSetting::kDefaultKeyboardKeys);
    expected[3] = 40;
    EXPECT_EQ(setting.KeyboardKeys, expected);
    EXPECT_EQ(setting.PadKeys, Codes(GameSetting::kDefaultPadKeys));
}

TEST(GameSetting, KeyCodesOutsideTheDeviceTablesFallBackToTheButtonsDefaults)
{
    TempDirectory dir;
    // Keyboard codes run from 0 to 143 and pad codes end at 131, so 144 and 132 are the first ones
    // refused. A refused code takes the default of its own button, not the nearest valid code.
    dir.Write("config.ini", "[Key]\nKey-0=500\nKey-1=-3\nKey-2=144\nKey-3=143\nKey-4=0\n"
                            "Pad-0=200\nPad-1=131\nPad-2=132\nPad-3=-1\n");
    GameSetting setting(dir.File("config.ini"));
    setting.Load();
    const auto& keys = GameSetting::kDefaultKeyboardKeys;
    const auto& pads = GameSetting::kDefaultPadKeys;
    EXPECT_EQ(setting.KeyboardKeys[0], keys[0]) << "not the last key, which would leave Up dead";
    EXPECT_EQ(setting.KeyboardKeys[1], keys[1]);
    EXPECT_EQ(setting.KeyboardKeys[2], keys[2]);
    EXPECT_EQ(setting.KeyboardKeys[3], 143) << "the ends of the range are keys";
    EXPECT_EQ(setting.KeyboardKeys[4], 0);
    EXPECT_EQ(setting.PadKeys[0], pads[0]);
    EXPECT_EQ(setting.PadKeys[1], 131);
    EXPECT_EQ(setting.PadKeys[2], pads[2]);
    EXPECT_EQ(setting.PadKeys[3], pads[3]);
}

TEST(GameSetting, SaveWritesEveryKeyAndReadsBackTheSame)
{
    TempDirectory dir;
    // The comment and the foreign section are there to show that saving edits the existing text
    // instead of replacing it with the known keys alone.
    dir.Write("config.ini", "; kept comment\n[Extra]\nOther=1\n");
    GameSetting setting(dir.File("config.ini"));
    setting.Load();
    setting.Fullscreen = true;
    setting.FrameSkip = 2;
    // The setters limit at once: 250 is stored as 100 and the -4 below as 0, as the reread
    // confirms.
    setting.SetSEVolume(250);
    setting.SetBGMVolume(-4);
    setting.AdvVoiceVolume = 60;
    setting.KeyboardKeys[11] = 99;
    setting.ShowRuby = false;
    ASSERT_TRUE(setting.Save());

    const auto text = dir.ReadText("config.ini");
    EXPECT_NE(text.find("; kept comment"), std::string::npos);
    EXPECT_NE(text.find("Fullscreen=True"), std::string::npos);
    EXPECT_NE(text.find("ShowRuby=False"), std::string::npos);
    // Screen size and master volume are not part of the stored settings, so they must not appear
    // in the file.
    EXPECT_EQ(text.find("ScreenWidth"), std::string::npos);
    EXPECT_EQ(text.find("MasterVolume"), std::string::npos);

    const auto file = IniFile::Read(dir.File("config.ini"));
    EXPECT_EQ(file.Get("Extra", "Other"), "1");
    for (int i = 0; i < GameSetting::kGameKeyCount; ++i) {
        EXPECT_TRUE(file.Get("Key", "Key-" + std::to_string(i)).has_value()) << i;
        EXPECT_TRUE(file.Get("Key", "Pad-" + std::to_string(i)).has_value()) << i;
    }
    // There are twelve buttons, numbered 0 to 11, so no thirteenth entry may be written.
    EXPECT_FALSE(file.Get("Key", "Key-12").has_value());
    // The untouched sound value is written with its default of 80, apart from the adventure value
    // of the same key name.
    EXPECT_EQ(file.Get("Sound", "VoiceVolume"), "80");
    EXPECT_EQ(file.Get("Adventure", "VoiceVolume"), "60");

    // A separate object reads the file, so these values cannot come from the memory of the one
    // that saved.
    GameSetting reread(dir.File("config.ini"));
    reread.Load();
    EXPECT_TRUE(reread.Fullscreen);
    EXPECT_EQ(reread.FrameSkip, 2);
    EXPECT_EQ(reread.SEVolume, 100);
    EXPECT_EQ(reread.BGMVolume, 0);
    EXPECT_EQ(reread.AdvVoiceVolume, 60);
    EXPECT_EQ(reread.KeyboardKeys, setting.KeyboardKeys);
    EXPECT_FALSE(reread.ShowRuby);
}

TEST(GameSetting, AReadOnlyFileIsLeftAloneAndTheChangesHoldForTheRun)
{
    TempDirectory dir;
    dir.Write("config.ini", "[Graphics]\r\nFullscreen=False\r\n");
    const auto path = dir.File("config.ini");
    // Renaming a new file over this one would need write access to the directory only, so the
    // file's own mode has to be respected for the text to stay.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    GameSetting setting(path);
    setting.Load();
    setting.Fullscreen = true;

    testing::internal::CaptureStderr();
    // Save reports success although nothing is written: the refusal goes to stderr, and the
    // changed value stays in memory.
    EXPECT_TRUE(setting.Save());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("read-only"), std::string::npos) << err;
    EXPECT_TRUE(setting.Fullscreen);
    EXPECT_EQ(dir.ReadText("config.ini"), "[Graphics]\r\nFullscreen=False\r\n");
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    // No temporary file may be left beside the settings.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(GameSetting, SavingKeepsThePermissionsOfTheFileItReplaces)
{
    TempDirectory dir;
    dir.Write("config.ini", "");
    const auto path = dir.File("config.ini");
    // Narrower than the usual mode of a new file, so a replacement that did not carry the
    // permissions over would be noticed.
    const auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    std::filesystem::permissions(path, ownerOnly);
    GameSetting setting(path);
    setting.Load();
    ASSERT_TRUE(setting.Save());
    // Proves that the empty file really was rewritten, without which the unchanged permissions
    // would mean little.
    EXPECT_NE(dir.ReadText("config.ini").find("FrameSkip=0"), std::string::npos);
    EXPECT_EQ(std::filesystem::status(path).permissions(), ownerOnly);
}

TEST(GameSetting, ResetKeysRestoresTheDefaultTables)
{
    GameSetting setting("unused.ini");
    // Shortens the table to two entries, so the reset has to restore its length as well as its
    // codes. The file is neither loaded nor saved here.
    setting.KeyboardKeys = {1, 2};
    setting.ResetKeyboardKeys();
    setting.ResetPadKeys();
    EXPECT_EQ(setting.KeyboardKeys, Codes(GameSetting::kDefaultKeyboardKeys));
    EXPECT_EQ(setting.PadKeys, Codes(GameSetting::kDefaultPadKeys));
}

TEST(FirstRunSettings, ProcessorSpeedAndScreenWidthChooseTheSettings)
{
    struct Case {
        std::optional<std::uint32_t> firstMhz;
        std::optional<std::uint32_t> secondMhz;
        std::int32_t screenWidth;
        std::int32_t frameSkip;
        std::int32_t quality;
        bool recommended;
    };
    // From 2000 MHz no frames are skipped, 1999 with a second reading of 1000 gives 1, and 900 or
    // no reading gives 3. A width of 1200 is enough for quality 1, while 1199 gives 0. The
    // recommended result needs both no skipping and quality 1. In the last row the first reading
    // is missing, and the second, 1200, still brings the skip down to 1.
    const Case cases[] = {
        {2400, 2400, 1920, 0, 1, true},
        {2000, 2000, 1200, 0, 1, true},
        {2400, 2400, 1024, 0, 0, false},
        {1500, 1500, 1920, 1, 1, false},
        {1999, 1000, 1920, 1, 1, false},
        {900, 900, 1920, 3, 1, false},
        {std::nullopt, std::nullopt, 1920, 3, 1, false},
        {std::nullopt, 1200, 1199, 1, 0, false},
    };
    for (const auto& c : cases) {
        TempDirectory dir;
        GameSetting setting(dir.File("config.ini"));
        setting.Load();
        int calls = 0;
        // The first call returns the first reading and later calls the second, so a row can make
        // two measurements disagree.
        const auto probe = [&]() { return ++calls == 1 ? c.firstMhz : c.secondMhz; };
        const bool recommended = FirstRunSettings::Choose(setting, probe, c.screenWidth);
        const auto label = testing::Message() << "width " << c.screenWidth << " mhz " << c.firstMhz.value_or(0);
        EXPECT_EQ(recommended, c.recommended) << label;
        EXPECT_EQ(setting.FrameSkip, c.frameSkip) << label;
        EXPECT_EQ(setting.FontTexType, c.quality) << label;
        EXPECT_EQ(setting.ActorTexType, c.quality) << label;
        EXPECT_EQ(setting.MovieQuality, c.quality) << label;
    }
    EXPECT_STREQ(FirstRunSettings::Message(true), "推奨設定で起動します。\n設定の変更は、タイトル画面から変更できます。");
    EXPECT_STREQ(FirstRunSettings::Message(false), "低スペック用設定で起動します。\n設定の変更は、タイトル画面から変更できます。");
}

TEST(IniFile, SetReplacesInPlaceAndAppendsToTheRightSection)
{
    // Lookup ignores case and the spaces around the equals sign, and removes the quotes from a
    // value.
    auto file = IniFile::Parse("[A]\r\nx = 1\r\n\r\n[B]\r\ny=\"quoted\"\r\n");
    EXPECT_EQ(file.Get("a", "X"), "1");
    EXPECT_EQ(file.Get("B", "y"), "quoted");
    EXPECT_FALSE(file.Get("A", "y").has_value());

    file.Set("A", "x", "2");
    file.Set("A", "z", "3");
    file.Set("C", "w", "4");
    // The replaced line loses its spaces, z goes in before the blank line that closes its section,
    // and the unknown section C is added at the end. The quoted line was not set, so it keeps its
    // quotes.
    EXPECT_EQ(file.Text(), "[A]\r\nx=2\r\nz=3\r\n\r\n[B]\r\ny=\"quoted\"\r\n[C]\r\nw=4\r\n");
}

TEST(FirstRunSettings, OnlyTheFirstRunChoosesTellsAndWritesTheFile)
{
    TempDirectory dir;
    std::vector<std::string> told;
    // The brackets make a std::string first; without them, message and "|" would be two pointers,
    // which cannot be added.
    const auto tell = [&](const char* message, const std::string& detail) { told.push_back(message + ("|" + detail)); };
    const auto slowProbe = []() -> std::optional<std::uint32_t> { return std::nullopt; };

    GameSetting first(dir.File("config.ini"));
    // No processor reading and a width of 1024 lead to a skip of 3 and quality 0, which are told
    // once and written to the file.
    FirstRunSettings::LoadOrCreate(first, slowProbe, [] { return 1024; }, tell);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], FirstRunSettings::Message(false) +
                           std::string("|config.ini: FrameSkip=3, FontTexType=0, ActorTexType=0, MovieQuality=0"));
    ASSERT_TRUE(first.FileExists());

    GameSetting second(dir.File("config.ini"));
    // A width of 1920 would choose quality 1, so the 0 read below can come only from the file.
    FirstRunSettings::LoadOrCreate(second, slowProbe, [] { return 1920; }, tell);
    EXPECT_EQ(told.size(), 1u) << "an existing file is read, not chosen again";
    EXPECT_EQ(second.FrameSkip, 3);
    EXPECT_EQ(second.MovieQuality, 0);
}
