/*
 * Drives the configuration menu with simulated key presses and frames, then checks the tab shown,
 * the sounds played, the sheet draws, the settings record and the text of the config file.
 * ConfigurationMenuRig holds the menu, the pad and the recorders; BacklogTest and SettingsTest
 * each add typed access to the window of one tab. TakeSounds hands over what has gathered and
 * empties the record, so tests also call it just to drop earlier sounds before the step they
 * measure.
 */
#include "support/ConfigurationMenuRig.h"

#include "app/AdvVoiceNames.h"
#include "app/RichTextBuffer.h"
#include "ui/menus/BacklogMessageWindow.h"
#include "ui/menus/GameSettingWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ConfigurationMenuTest = ConfigurationMenuRig;

// The menu notes its tab at closing whether or not cursor memory is on; the setting matters when
// it opens. The last round shows this: it closes on the manual with the memory off, switches it on
// afterwards, and still comes back to the manual.
TEST_F(ConfigurationMenuTest, OpensOnTheBacklogUnlessCursorMemoryKeepsTheLastTab)
{
    Open();
    EXPECT_EQ(Menu().GetTab(), ConfigurationMenu::TabBacklog);
    Press(kNextTab);
    Press(kNextTab);
    EXPECT_EQ(Menu().GetTab(), ConfigurationMenu::TabKeys);
    Press(kCancel);
    Steps(8);

    Open(); // cursor memory off: the cross menu's -1 means the backlog
    EXPECT_EQ(Menu().GetTab(), ConfigurationMenu::TabBacklog);
    // One step back from tab 0 wraps to 3, the manual, so the tab left behind differs both from
    // the default and from the keys tab of the first round.
    Press(kPreviousTab);
    Press(kCancel);
    Steps(8);

    Setting().RemindSelect = true;
    Open();
    EXPECT_EQ(Menu().GetTab(), ConfigurationMenu::TabManual) << "the tab shown when it closed";
}

TEST_F(ConfigurationMenuTest, TabButtonsWrapAndEachSwitchPlaysTheCursorSound)
{
    Open();
    // Each press starts from the tab the previous one reached: 0 back to 3, 3 on to 0, 0 on to 1,
    // 1 back to 0. That crosses the wrap in both directions.
    const struct {
        std::int32_t button;
        std::int32_t tab;
    } presses[] = {{kPreviousTab, 3}, {kNextTab, 0}, {kNextTab, 1}, {kPreviousTab, 0}};
    for (const auto& press : presses) {
        Press(press.button);
        EXPECT_EQ(Menu().GetTab(), press.tab);
        EXPECT_EQ(Menu().GetCurrentWindow(), Menu().GetWindow(press.tab));
        EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SECursor});
    }
}

TEST_F(ConfigurationMenuTest, CancelLeavesEveryMenuWithTheLargestResult)
{
    for (const std::int32_t tab : {ConfigurationMenu::TabBacklog, ConfigurationMenu::TabSettings}) {
        Open(tab);
        ASSERT_EQ(Menu().GetTab(), tab);
        rig.Hold(kCancel);
        rig.Frame([](float) {}); // the keys of a frame in which cancel goes down
        // Update is called directly to read its return value. The controller does not see this
        // result, so the menu stays current and can be cancelled a second time through the
        // controller below.
        EXPECT_EQ(Menu().Update(UiRig::kFrame), ConfigurationMenu::kLeaveAll) << "tab " << tab;
        // Letting go and running a frame makes the Press below count as a new push. The sounds up
        // to here are dropped, so the single SECancel belongs to the cancel that goes through the
        // controller.
        rig.Let(kCancel);
        Step();
        rig.TakeSounds();

        Press(kCancel);
        EXPECT_EQ(controller.GetCurrentMenu(), nullptr);
        EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SECancel});
        Steps(8);
        // The next pass opens on another tab and needs the menus ended first.
        controller.EndMenus();
    }
}

TEST_F(ConfigurationMenuTest, TheChosenIconIsLargestTheFrameAfterASwitchAndPulses)
{
    Open();
    rig.Hold(kNextTab);
    Step(); // the switch and its frame's draw
    EXPECT_EQ(Menu().GetTab(), ConfigurationMenu::TabSettings);
    EXPECT_NEAR(Menu().SelectedIconScale(), 1.28f, 0.002f);

    // The selected icon is drawn scaled about its centre (tab 1: 54 x 54 at 515, 54).
    bool found = false;
    // The source corner on the sheet tells this icon's draw from the others. At a scale of 1.28
    // its 54 units become about 69.1, spanning roughly 507.4 to 576.6, while the centre stays at
    // 542.
    for (const auto& draw : rig.SheetDraws())
        if (draw.source.left == 54 && draw.source.top == 830) {
            EXPECT_NEAR(draw.destination.right - draw.destination.left, 54 * Menu().SelectedIconScale(), 0.01f);
            EXPECT_NEAR((draw.destination.left + draw.destination.right) / 2, 515 + 27, 0.01f);
            found = true;
        }
    EXPECT_TRUE(found);
    rig.Let(kNextTab);
    Steps(23); // 24 frames since the switch: 0.4 s, half a period
    EXPECT_NEAR(Menu().SelectedIconScale(), 1.0f, 0.001f);
}

// Offsets count rows back from the newest. Nine rows are shown at once, so 0 is the newest page
// and rows - 9 the oldest.
class BacklogTest : public ConfigurationMenuRig {
protected:
    BacklogMessageWindow& Backlog() { return WindowOf<BacklogMessageWindow>(ConfigurationMenu::TabBacklog); }
    void AddLines(int count)
    {
        for (int i = 0; i < count; ++i)
            messages.AddMessage(("line " + std::to_string(i)).c_str(), true);
    }
};

TEST_F(BacklogTest, ShortLogDoesNotScrollButEveryKeyPlaysTheCursorSound)
{
    AddLines(3);
    Open();
    // With no more than nine rows the greatest offset is 0, which is what makes the four keys
    // below unable to move the log.
    ASSERT_LE(Backlog().GetRows(), 9u);
    for (const std::int32_t button : {kUp, kDown, kLeft, kRight}) {
        Press(button);
        EXPECT_EQ(Backlog().GetOffset(), 0);
        EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SECursor});
    }
}

TEST_F(BacklogTest, ScrollingStopsAtTheOldestPageAndTheNewest)
{
    AddLines(30);
    Open();
    const auto rows = static_cast<std::int32_t>(Backlog().GetRows());
    ASSERT_GT(rows, 20);
    // Stops three rows short of the oldest page so that a scroll of nine overshoots. With 30 rows
    // the offset is 18; adding 9 would give 27, and it is held at 21.
    for (int i = 0; i < rows - 12; ++i)
        Backlog().ScrollBy(1);
    ASSERT_EQ(Backlog().GetOffset(), rows - 12);
    Backlog().ScrollBy(9);
    EXPECT_EQ(Backlog().GetOffset(), rows - 9);
    // On the oldest page the offset plus the nine rows shown equals the row count, so the top of
    // the window is the row FindRow gives for that count.
    const RichTextBuffer::RowPosition top = messages.Buffer()->FindRow(static_cast<std::uint32_t>(rows));
    EXPECT_EQ(Backlog().GetTopLine(), static_cast<std::uint32_t>(top.line));
    EXPECT_EQ(Backlog().GetTopRow(), static_cast<std::uint32_t>(top.row));

    // Leaves the offset at 5, from where -9 would reach -4 and has to be held at 0.
    while (Backlog().GetOffset() > 5)
        Backlog().ScrollBy(-1);
    Backlog().ScrollBy(-9);
    EXPECT_EQ(Backlog().GetOffset(), 0);

    Press(kLeft); // nine rows back by key
    EXPECT_EQ(Backlog().GetOffset(), 9);
    Press(kUp);
    EXPECT_EQ(Backlog().GetOffset(), 10);
}

TEST_F(BacklogTest, ThumbFollowsTheOffsetAndAnEmptyLogDrawsAsOneRow)
{
    Open();
    Step();
    // An empty log: r = 1, v = 1, L = 444 - 26; the thumb's top cap starts at 631 - 444.
    auto thumbTop = [this] {
        // Takes the first draw from that sheet corner whose height is positive, skipping empty or
        // upside-down ones. The -1 below stands for no such draw.
        for (const auto& draw : rig.SheetDraws())
            if (draw.source.top == 830 && draw.source.left == 524 && draw.destination.top < draw.destination.bottom)
                return draw.destination.top;
        return -1.0f;
    };
    EXPECT_EQ(thumbTop(), 631 - 444);

    AddLines(30);
    Menu().SwitchTab(ConfigurationMenu::TabBacklog); // reads the log afresh
    const auto rows = static_cast<std::int32_t>(Backlog().GetRows());
    Backlog().ScrollBy(9);
    Step();
    // Offset 9 plus the nine rows shown puts the thumb's top 18 rows from the bottom. The product
    // is formed first and the integer division then drops the fraction: with 30 rows, 18 * 444 /
    // 30 is 266, so the top is at 365.
    EXPECT_EQ(thumbTop(), static_cast<float>(631 - (9 + 9) * 444 / rows));
}

class SettingsTest : public ConfigurationMenuRig {
protected:
    GameSettingWindow& Settings() { return WindowOf<GameSettingWindow>(ConfigurationMenu::TabSettings); }
    // Leaves the cursor on the row and the records of sounds and applied settings empty, so a test
    // counts just what its own keys cause. Row 0 is where a fresh opening starts, hence one press
    // per row. A failed ASSERT ends this helper but not the test that called it.
    void OpenOnRow(std::int32_t row)
    {
        Open(ConfigurationMenu::TabSettings);
        for (std::int32_t i = 0; i < row; ++i)
            Press(kDown);
        ASSERT_EQ(Settings().GetCursor(), row);
        rig.TakeSounds();
        rig.pump.appliedSettings.clear();
    }
    /// Frames that keep what was played playing (the rig's frames end every sound).
    void StepKeepingSounds()
    {
        pad.StartFrame();
        rig.pump.Step();
        controller.Update(UiRig::kFrame);
    }
};

TEST_F(SettingsTest, RowsWrapBothWays)
{
    Open(ConfigurationMenu::TabSettings);
    // Up from row 0 lands on 6, so the window has seven rows.
    Press(kUp);
    EXPECT_EQ(Settings().GetCursor(), 6);
    Press(kDown);
    EXPECT_EQ(Settings().GetCursor(), 0);
}

TEST_F(SettingsTest, HeldRightRaisesTheMusicByTenPerRepeatAndStopsSilentlyAtOneHundred)
{
    Setting().BGMVolume = 60;
    OpenOnRow(GameSettingWindow::RowBgm);
    rig.Hold(kRight);
    std::vector<std::int32_t> volumes;
    // The hold outlasts the four repeats that lead from 60 to 100. Four sounds and four applied
    // changes for four steps therefore mean that the repeats at the limit do nothing.
    for (int frame = 0; frame < 60; ++frame) {
        const std::int32_t before = Setting().BGMVolume;
        Step();
        if (Setting().BGMVolume != before)
            volumes.push_back(Setting().BGMVolume);
    }
    rig.Let(kRight);
    EXPECT_EQ(volumes, (std::vector<std::int32_t>{70, 80, 90, 100}));
    EXPECT_EQ(rig.TakeSounds(), (std::vector<std::int32_t>(4, SECursor))) << "nothing past 100";
    EXPECT_EQ(rig.pump.appliedSettings, (std::vector<std::int32_t>(4, 1)));
}

TEST_F(SettingsTest, VoiceRowStopsTheLastSampleAndPlaysTheNextAtTheNewVolume)
{
    Setting().VoiceVolume = 60;
    OpenOnRow(GameSettingWindow::RowVoice);
    // Opening the menu has created sounds already, so the counts below are taken relative to this
    // number.
    const std::size_t before = rig.device.created.size();
    rig.Hold(kLeft);
    StepKeepingSounds();
    StepKeepingSounds(); // the first repeat, in the second frame down: 50
    rig.Let(kLeft);
    StepKeepingSounds();
    ASSERT_EQ(Setting().VoiceVolume, 50);
    ASSERT_EQ(rig.device.created.size(), before + 1) << "the sample only, no cursor sound";
    const auto first = rig.device.created[before];

    rig.Hold(kLeft);
    StepKeepingSounds();
    StepKeepingSounds();
    EXPECT_EQ(Setting().VoiceVolume, 40);
    EXPECT_EQ(first->stops, 1) << "the sample before is stopped";
    ASSERT_EQ(rig.device.created.size(), before + 2);
    // The head of a created sound serves here as the index into the voice name list, which tells
    // which sample was played.
    EXPECT_EQ(AdvVoiceNames::All().at(std::size_t(rig.device.created[before + 1]->head)), "Sanae_voice_System_001");
    EXPECT_EQ(rig.pump.appliedSettings, (std::vector<std::int32_t>{1, 1}));
    rig.Let(kLeft);

    // Written straight into the record, so the next press to the left starts at the lower end,
    // where it can change nothing.
    Setting().VoiceVolume = 0;
    Press(kLeft);
    EXPECT_EQ(Setting().VoiceVolume, 0);
    EXPECT_EQ(rig.device.created.size(), before + 2) << "nothing is played at 0";
}

TEST_F(SettingsTest, MinimapRowRecomputesTheLayoutOnEveryPressEvenAtItsEnd)
{
    Setting().MinimapPosition = 2;
    OpenOnRow(GameSettingWindow::RowMinimap);
    // Position 2 is the upper end: the press is silent and leaves the value alone, yet the layout
    // is worked out once. The press to the left then brings the count to 2, this time with a
    // sound.
    Press(kRight);
    EXPECT_EQ(Setting().MinimapPosition, 2);
    EXPECT_TRUE(rig.TakeSounds().empty());
    EXPECT_EQ(minimapLayouts, 1);
    Press(kLeft);
    EXPECT_EQ(Setting().MinimapPosition, 1);
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SECursor});
    EXPECT_EQ(minimapLayouts, 2);
}

TEST_F(SettingsTest, ScreenModeChangesOnlyWhenTheKeyIsLetGo)
{
    OpenOnRow(GameSettingWindow::RowScreen);
    rig.Hold(kRight);
    // Half a second of holding does not touch the mode. The change, the confirm sound and the one
    // request for a device reset all come in the frame after the release, so a long hold cannot
    // ask for several resets.
    Steps(30);
    EXPECT_FALSE(Setting().Fullscreen);
    EXPECT_EQ(rig.pump.deviceResetRequests, 0);
    rig.Let(kRight);
    Step();
    EXPECT_TRUE(Setting().Fullscreen);
    EXPECT_EQ(rig.pump.deviceResetRequests, 1);
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SEConfirm});
    Press(kRight); // already full screen: nothing
    EXPECT_EQ(rig.pump.deviceResetRequests, 1);
    Press(kLeft);
    EXPECT_FALSE(Setting().Fullscreen);
    EXPECT_EQ(rig.pump.deviceResetRequests, 2);
}

TEST_F(SettingsTest, CursorMemoryAndHelpRowsTakeEffectAtOnce)
{
    // In both rows right switches off and left switches on. The help row lies directly below
    // cursor memory, so one press down reaches it.
    OpenOnRow(GameSettingWindow::RowRemindSelect);
    Press(kRight);
    EXPECT_FALSE(Setting().RemindSelect);
    Press(kLeft);
    EXPECT_TRUE(Setting().RemindSelect);
    Press(kDown);
    Press(kRight);
    EXPECT_FALSE(Setting().HelpShowing);
    EXPECT_EQ(rig.guide.GetState(), DungeonGuide::SlidingOut);
    Press(kLeft);
    EXPECT_TRUE(Setting().HelpShowing);
    EXPECT_EQ(rig.guide.RequestedLine(), 1);
}

TEST_F(SettingsTest, LeavingTheTabWritesTheFileOnceAndAFreshRecordReadsItBack)
{
    Setting().BGMVolume = Setting().SEVolume = 100;
    Setting().MinimapPosition = 1;
    // Left takes the sound effects from 100 to 90. Two presses down then reach the minimap row,
    // where left takes position 1 to 0.
    OpenOnRow(GameSettingWindow::RowSe);
    Press(kLeft);
    Press(kDown);
    Press(kDown);
    Press(kLeft); // minimap to the left
    EXPECT_TRUE(ConfigText().empty()) << "nothing is written while the window is up";
    Press(kNextTab);
    const std::string written = ConfigText();
    EXPECT_NE(written.find("SEVolume=90"), std::string::npos) << written;

    // Switching on writes nothing more: a change made behind the window's back stays unwritten.
    Setting().BGMVolume = 10;
    Press(kNextTab);
    EXPECT_EQ(ConfigText(), written);

    // Reading into a separate record shows what the file holds: the music is at 100, as it was
    // when the tab was left, and not at the 10 that was set in memory afterwards.
    GameSetting fresh(dir.File("config.ini"));
    fresh.Load();
    EXPECT_EQ(fresh.SEVolume, 90);
    EXPECT_EQ(fresh.MinimapPosition, 0);
    EXPECT_EQ(fresh.BGMVolume, 100);
}

} // namespace
