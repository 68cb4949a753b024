/*
 * Drives the key configuration window frame by frame through the configuration menu and checks the
 * stored keys, the config text, the applied settings, the sounds and the drawn names. A capture
 * started from the command list walks KeyCaptureOrder, where a step's index and the button it asks
 * for are different numbers. Finishing all twelve steps writes and applies the set, while Escape
 * or a lost pad returns to the commands with the old keys. The tabs are hidden during a capture or
 * a reset question, and the menu ignores its own keys during a capture.
 */
#include "support/ConfigurationMenuRig.h"

#include "ui/MenuDrawing.h"
#include "ui/menus/KeyCaptureOrder.h"
#include "ui/menus/KeyConfigWindow.h"
#include "ui/menus/KeyboardKeyNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Indices in the keyboard name order, not character codes. By default they belong to buttons 5, 7
// and 6.
constexpr std::int32_t kKeyZ = 43, kKeyX = 44, kKeyA = 29;

class KeyConfigTest : public ConfigurationMenuRig {
protected:
    KeyConfigWindow& Keys() { return WindowOf<KeyConfigWindow>(ConfigurationMenu::TabKeys); }
    // Clears the record after opening, so later checks on appliedSettings see only what the window
    // itself applied.
    void OpenKeys()
    {
        Open(ConfigurationMenu::TabKeys);
        rig.pump.appliedSettings.clear();
    }
    /// A keyboard key newly pressed in one frame and let go for the next.
    void Tap(std::int32_t key)
    {
        // The key is let go before the second frame, so tapping it again counts as a new press.
        Step([this, key] { rig.pump.Keys().Hold(key); });
        rig.pump.Keys().Let(key);
        Step();
    }
    // The same two frames as Tap, but on the pad.
    void TapPad(std::int32_t key)
    {
        Step([this, key] { pad.Hold(key); });
        pad.Let(key);
        Step();
    }
    /// Lets the capture delay after an accepted key run out.
    void Wait() { Steps(13); }
    /// The texts drawn inside a capture step's name rectangle.
    std::vector<std::string> NamesInBox(std::int32_t step)
    {
        // The bounds leave out the part left of +80, where the button's number and name are drawn,
        // so only the key's name is collected.
        const KeyCaptureStep& box = KeyCaptureOrder[static_cast<std::size_t>(step)];
        std::vector<std::string> found;
        for (const auto& text : rig.Texts())
            if (text.x >= box.left + 80 && text.x < box.left + 209 && text.y >= box.top + 12 && text.y < box.top + 58)
                found.push_back(text.text);
        return found;
    }
};

// Valid indices run from 0 to 143. Outside them the result must be an empty string and not null,
// because EXPECT_STREQ tells the two apart.
TEST_F(KeyConfigTest, KeyNamesFollowTheKeyboardOrderAndAnIndexOutsideHasNone)
{
    const struct {
        std::int32_t key;
        const char* name;
    } cases[] = {{0, "Escape"}, {43, "Z"}, {56, "Space"}, {120, "Up"}, {125, "Down"}, {143, "MediaSelect"},
                 {-1, ""},      {144, ""}, {500, ""}};
    for (const auto& c : cases)
        EXPECT_STREQ(KeyboardKeyName(c.key), c.name) << c.key;
}

TEST_F(KeyConfigTest, CapturingAKeyHeldByAnotherButtonSwapsTheirKeys)
{
    OpenKeys();
    Press(kConfirm); // Z starts the keyboard capture
    ASSERT_EQ(Keys().GetState(), KeyConfigWindow::StateCaptureKeyboard);
    EXPECT_EQ(Keys().GetCursor(), 0) << "the confirm that started it is not a key";
    EXPECT_TRUE(Menu().AreTabsHidden());
    // Drops the sounds made by opening and starting, so the check below sees only the one for the
    // accepted key.
    rig.TakeSounds();

    Tap(kKeyZ);
    EXPECT_EQ(Setting().KeyboardKeys[0], kKeyZ);
    // Button 0 starts with 120 and button 5 with 43. Taking 43 for button 0 hands 120 to button 5,
    // so no key ends up on two buttons and none is lost.
    EXPECT_EQ(Setting().KeyboardKeys[5], 120) << "button 5 takes the key button 0 had";
    EXPECT_EQ(Keys().GetCursor(), 1);
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SEConfirm});

    // Within 0.2 s nothing is taken, cancel included: the capture keeps all input.
    Tap(kKeyA);
    EXPECT_EQ(Keys().GetCursor(), 1);
    EXPECT_EQ(controller.GetCurrentMenu(), &Menu());
    Wait();
    Tap(kKeyA);
    EXPECT_EQ(Keys().GetCursor(), 2);
    EXPECT_EQ(Setting().KeyboardKeys[3], kKeyA) << "step 1 asks for button 3";
    EXPECT_EQ(controller.GetCurrentMenu(), &Menu());
}

TEST_F(KeyConfigTest, TwelveKeysAreWrittenAndBoundWithRepeatsEveryEightFrames)
{
    OpenKeys();
    Press(kConfirm);
    // Keys 2..13 ("1" to "=") for the steps in order.
    for (std::int32_t step = 0; step < 12; ++step) {
        // None of the keys 2 to 13 is a default, so no swap disturbs the buttons already set. The
        // last key needs no wait, since it ends the capture.
        Tap(2 + step);
        if (step < 11)
            Wait();
    }
    EXPECT_EQ(Keys().GetState(), KeyConfigWindow::StateCommands);
    EXPECT_EQ(Keys().GetCursor(), KeyConfigWindow::CaptureKeyboard);
    EXPECT_FALSE(Menu().AreTabsHidden());
    // A single entry: the set is applied once at the end, not after every key.
    EXPECT_EQ(rig.pump.appliedSettings, std::vector<std::int32_t>{2});
    // KeyboardKeys is indexed by button, so the step has to go through KeyCaptureOrder first.
    for (std::int32_t step = 0; step < 12; ++step)
        EXPECT_EQ(Setting().KeyboardKeys[static_cast<std::size_t>(KeyCaptureOrder[static_cast<std::size_t>(step)].button)], 2 + step);

    const std::string text = ConfigText();
    EXPECT_NE(text.find("Key-0=2"), std::string::npos) << text;
    EXPECT_NE(text.find("Key-5=9"), std::string::npos) << text; // button 5 was step 7
    // The pad's set is written along with the keyboard's, although only the keyboard was captured.
    EXPECT_NE(text.find("Pad-0=128"), std::string::npos) << text;

    // Button 0 now answers key "1" and repeats every 8 frames once the delay has passed.
    std::vector<int> repeats;
    rig.pump.Keys().Hold(2);
    for (int frame = 0; frame < 50; ++frame) {
        Step();
        if (rig.pump.GetVirtualKey()->IsRepeat(0))
            repeats.push_back(frame);
    }
    rig.pump.Keys().Let(2);
    // At least four entries are needed, so that the loop below compares two intervals or more.
    ASSERT_GE(repeats.size(), 4u);
    // Starts at 2 because the gap between the first two entries includes the longer initial delay;
    // from there on the spacing must be exactly 8 frames.
    for (std::size_t i = 2; i < repeats.size(); ++i)
        EXPECT_EQ(repeats[i] - repeats[i - 1], 8);
}

TEST_F(KeyConfigTest, WithoutAPadThePadCommandsAreGreyAndRefuse)
{
    OpenKeys();
    EXPECT_EQ(Keys().GetPadCount(), 0u);
    for (const std::int32_t command : {KeyConfigWindow::CapturePad, KeyConfigWindow::ResetPad}) {
        // Grey commands can still be reached with the cursor; they refuse only on confirm. If the
        // cursor skipped one, this loop would not end.
        while (Keys().GetCursor() != command)
            Press(kDown);
        rig.TakeSounds();
        Press(kConfirm);
        EXPECT_EQ(Keys().GetState(), KeyConfigWindow::StateCommands);
        EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SERefuse});
        EXPECT_FALSE(controller.IsDialogShown());
    }
    Step();
    int grey = 0;
    // Grey is recognised by a red channel of exactly 0.5, a value a float holds without rounding.
    for (const auto& text : rig.Texts())
        if (text.colour[0] == 0.5f)
            ++grey;
    EXPECT_EQ(grey, 2) << "both pad commands";
}

TEST_F(KeyConfigTest, KeyboardResetRestoresTheDefaultsAndLeavesThePadAlone)
{
    // Both sets start away from their defaults, so a restored keyboard and an untouched pad can be
    // told apart.
    Setting().KeyboardKeys.assign(12, 7);
    Setting().PadKeys.assign(12, 5);
    OpenKeys();
    // Two steps down lead past the pad capture to the keyboard reset.
    Press(kDown);
    Press(kDown);
    Press(kConfirm);
    ASSERT_TRUE(controller.IsDialogShown());
    EXPECT_EQ(Keys().GetState(), KeyConfigWindow::StateAskKeyboardReset);
    EXPECT_TRUE(Menu().AreTabsHidden());
    Press(kConfirm); // yes
    Step();
    EXPECT_FALSE(controller.IsDialogShown());
    // Written out as numbers instead of taken from GameSetting, so a changed default shows up
    // here.
    EXPECT_EQ(Setting().KeyboardKeys, (std::vector<std::int32_t>{120, 123, 125, 122, 30, 43, 29, 44, 15, 16, 56, 17}));
    EXPECT_EQ(Setting().PadKeys, std::vector<std::int32_t>(12, 5));
    EXPECT_EQ(rig.pump.appliedSettings, std::vector<std::int32_t>{2});
    EXPECT_NE(ConfigText().find("Key-11=17"), std::string::npos);
    EXPECT_EQ(Keys().GetState(), KeyConfigWindow::StateCommands);
    EXPECT_EQ(Keys().GetCursor(), KeyConfigWindow::ResetKeyboard);
    EXPECT_FALSE(Menu().AreTabsHidden());

    // No keeps everything.
    Setting().KeyboardKeys.assign(12, 7);
    Press(kConfirm);
    Press(kCancel);
    Step();
    EXPECT_EQ(Setting().KeyboardKeys, std::vector<std::int32_t>(12, 7));
    EXPECT_EQ(controller.GetCurrentMenu(), &Menu()) << "cancel answered the dialog only";
}

TEST_F(KeyConfigTest, AnAxisPushedUpIsCapturedAsTheUpDirection)
{
    PlugInPad();
    // The default for this button is already 128, so another value is stored first to make the
    // capture visible.
    Setting().PadKeys[0] = 4;
    OpenKeys();
    EXPECT_EQ(Keys().GetPadCount(), 1u);
    Press(kDown);
    Press(kConfirm);
    ASSERT_EQ(Keys().GetState(), KeyConfigWindow::StateCapturePad);
    // The pad reports the pushed axis as an extra key from this base, but the setting stores it as
    // direction value 128. The checks below follow that value to its name and its box.
    TapPad(KeyConfigWindow::kPadExtraKeyBase); // the stick pushed up
    EXPECT_EQ(Setting().PadKeys[0], 128);
    EXPECT_EQ(Keys().GetCursor(), 1);
    EXPECT_STREQ(KeyName(128), "↑");
    EXPECT_EQ(NamesInBox(0), std::vector<std::string>{"#"}) << "one full-width arrow";
}

TEST_F(KeyConfigTest, APadPulledOutDuringItsCaptureEndsItWithNothingSaved)
{
    PlugInPad();
    OpenKeys();
    Press(kDown);
    Press(kConfirm);
    // Two keys are accepted before the pad goes, so the later comparison with the defaults proves
    // that they were given up.
    TapPad(4);
    Wait();
    TapPad(5);
    ASSERT_EQ(Keys().GetCursor(), 2);
    rig.TakeSounds();

    // The window notices the missing pad by itself in the next frame, without a key press.
    pad.connected = false;
    Step();
    EXPECT_EQ(Keys().GetState(), KeyConfigWindow::StateCommands);
    EXPECT_EQ(Keys().GetCursor(), KeyConfigWindow::CapturePad);
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SERefuse});
    EXPECT_EQ(Setting().PadKeys, std::vector<std::int32_t>(GameSetting::kDefaultPadKeys.begin(), GameSetting::kDefaultPadKeys.end()));
    EXPECT_TRUE(ConfigText().empty());
    EXPECT_TRUE(rig.pump.appliedSettings.empty());
    EXPECT_FALSE(Menu().AreTabsHidden());
    Press(kCancel);
    EXPECT_EQ(controller.GetCurrentMenu(), nullptr) << "the menu reads its keys again";
}

// Escape leaves either capture at any step: the set stays as it was, nothing is written or
// bound, the pad keeps its commands, and the menu reads its keys again.
TEST_F(KeyConfigTest, EscapeLeavesACaptureWithTheKeysAsTheyWere)
{
    // Index 0 in the keyboard order. It is pressed on the keyboard in both rounds, so it must end
    // a pad capture as well.
    constexpr std::int32_t kEscape = 0;
    PlugInPad();
    OpenKeys();
    // The first round leaves the cursor on the keyboard capture, so a single step down reaches the
    // pad capture in the second.
    for (const bool onPad : {false, true}) {
        if (onPad)
            Press(kDown);
        Press(kConfirm);
        ASSERT_EQ(Keys().GetState(), onPad ? KeyConfigWindow::StateCapturePad : KeyConfigWindow::StateCaptureKeyboard);
        // One key is accepted first, so leaving has a change to undo. No Wait follows, which puts
        // Escape inside the delay.
        if (onPad)
            TapPad(4);
        else
            Tap(kKeyX);
        rig.TakeSounds();

        Tap(kEscape); // within the delay after a key, too
        EXPECT_EQ(Keys().GetState(), KeyConfigWindow::StateCommands) << onPad;
        EXPECT_EQ(Keys().GetCursor(), onPad ? KeyConfigWindow::CapturePad : KeyConfigWindow::CaptureKeyboard);
        EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SECancel}) << onPad;
        EXPECT_EQ(Setting().KeyboardKeys, std::vector<std::int32_t>(GameSetting::kDefaultKeyboardKeys.begin(),
                                                                     GameSetting::kDefaultKeyboardKeys.end()));
        EXPECT_EQ(Setting().PadKeys, std::vector<std::int32_t>(GameSetting::kDefaultPadKeys.begin(), GameSetting::kDefaultPadKeys.end()));
        EXPECT_EQ(Keys().GetPadCount(), 1u);
        EXPECT_FALSE(Menu().AreTabsHidden());
    }
    EXPECT_TRUE(ConfigText().empty());
    EXPECT_TRUE(rig.pump.appliedSettings.empty());
    Press(kCancel);
    EXPECT_EQ(controller.GetCurrentMenu(), nullptr);
}

TEST_F(KeyConfigTest, AStoredKeyOutsideTheKeyboardShowsNoName)
{
    // Past the last index, 143. The box stays empty while the others still show their names: step
    // 7 asks for button 5, which holds Z.
    Setting().KeyboardKeys[0] = 500;
    OpenKeys();
    Press(kConfirm);
    Step();
    EXPECT_TRUE(NamesInBox(0).empty());
    EXPECT_EQ(NamesInBox(7), std::vector<std::string>{"Z"});
}

// Each box names the button it asks for under its number, beside the key's name and inside
// the box (the test font draws any non-ASCII character as '#').
TEST_F(KeyConfigTest, EachCaptureBoxNamesItsButtonUnderItsNumber)
{
    OpenKeys();
    Press(kConfirm);
    Step();
    for (std::int32_t step = 0; step < kKeyCaptureSteps; ++step) {
        const KeyCaptureStep& box = KeyCaptureOrder[static_cast<std::size_t>(step)];
        // The name must consist of two-byte characters only, since a single-byte one would throw
        // off this count and the expected row of '#'.
        const std::size_t characters = std::string(box.buttonName).size() / 2; // full-width Shift-JIS
        std::vector<std::string> under;
        for (const auto& text : rig.Texts())
            // (the rig's font is wider than the game's small one: a long name starts left of the box)
            if (text.x >= box.left - 60 && text.x < box.left + 80 && text.y >= box.top + 44 && text.y < box.top + 71)
                under.push_back(text.text);
        EXPECT_EQ(under, std::vector<std::string>{std::string(characters, '#')}) << "step " << step;
    }
}

} // namespace
