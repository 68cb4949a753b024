/*
 * Tests the manual tab on small help chunks built here, and then the game's own manual text
 * against values in the code. Two stores in the progress record decide what the tab shows:
 * GameFlags hold pages back until their story flags are set, and HelpSeen keeps the read marks.
 * The window works on a copy made when it opens and writes the marks back when it closes, so tests
 * leave the tab and return to make a change show. The last test opens the program's data file and
 * uses no window.
 */
#include "support/ConfigurationMenuRig.h"
#include "support/HelpPackFixture.h"
#include "support/ProgramDataFile.h"

#include "app/GameProgressData.h"
#include "app/HelpFile.h"
#include "app/ScriptManager.h"
#include "game/turns/CDemiseAction.h"
#include "platform/TextEncoding.h"
#include "ui/HeadupDisplay.h"
#include "ui/menus/GameManualWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using test::HelpPage;
using test::HelpTopicSource;

class ManualTest : public ConfigurationMenuRig {
protected:
    GameManualWindow& Manual() { return WindowOf<GameManualWindow>(ConfigurationMenu::TabManual); }
    GameProgressData& Progress() { return *rig.pump.GetProgressData(); }
    // Flag 12 is bit 4 of byte 1 and flag 40 is bit 0 of byte 5; the other bits of the byte are
    // kept.
    void SetFlag(std::int32_t flag) { Progress().GameFlags[flag >> 3] |= static_cast<std::uint8_t>(1 << (flag & 7)); }
    /// A topic of n pages, page i titled "p<i>" with read mark 10 + i.
    static std::string Pages(const std::string& name, int n)
    {
        // The marks depend on the page number alone, so two topics built here share them: reading
        // page 0 of one marks page 0 of the other as read too.
        std::vector<std::string> pages;
        // GCC 12 false positive (-O2 and above): it follows the standard string's inlined copy with a length
        // of 2^63 or an overlap it cannot have.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
        for (int i = 0; i < n; ++i)
            pages.push_back(HelpPage("p" + std::to_string(i), "0", 10 + i, "text"));
#pragma GCC diagnostic pop
        return HelpTopicSource(name, pages);
    }
    // Has to run before the tab is opened, because the window takes its copy of the topics at that
    // moment.
    void Load(const std::vector<std::string>& topics) { ASSERT_TRUE(test::LoadHelpChunk(test::HelpChunk(topics))); }
    // Opens the tab and walks down the list into the topic's pages, which also marks its first
    // page as viewed. The topic must be a row of the list, or the loop does not end, and it must
    // have at least one page shown, or confirm is refused and the view check fails.
    void OpenTopic(std::int32_t topic)
    {
        Open(ConfigurationMenu::TabManual);
        while (Manual().GetCursor() != topic)
            Press(kDown);
        Press(kConfirm);
        ASSERT_EQ(Manual().GetView(), GameManualWindow::ViewPages);
        rig.TakeSounds();
    }
    // The index of the selected page in its topic: with the list scrolled by 1 and the cursor on
    // row 10 it is entry 11.
    std::int32_t Entry() { return Manual().GetPageTop() + Manual().GetCursor(); }
};

TEST_F(ManualTest, PagesAppearOnceTheirStoryFlagsAreSet)
{
    // The second argument of HelpPage is the page's condition: first how many flags are needed,
    // then their numbers. "0" asks for none, while "2, 12, 40" asks for both 12 and 40.
    Load({HelpTopicSource("t", {HelpPage("always", "0", 0, "x"), HelpPage("gated", "2, 12, 40", 1, "x")})});
    Open(ConfigurationMenu::TabManual);
    ASSERT_EQ(Manual().GetTopics().size(), 1u);
    EXPECT_EQ(Manual().GetTopics()[0].entries.size(), 1u);
    SetFlag(12);
    // Going to the next tab and back closes and reopens the window, which is what makes it look at
    // the flags again.
    Press(kNextTab);
    Press(kPreviousTab);
    EXPECT_EQ(Manual().GetTopics()[0].entries.size(), 1u) << "both flags are needed";
    SetFlag(40);
    Press(kNextTab);
    Press(kPreviousTab);
    ASSERT_EQ(Manual().GetTopics()[0].entries.size(), 2u) << "the copy is rebuilt at each opening";
    EXPECT_EQ(Manual().GetTopics()[0].entries[1].name, "gated");
}

TEST_F(ManualTest, PageTextDropsItsFirstByteAndTabs)
{
    // The doubled backslashes put the escapes themselves into the page source. The line break they
    // give at the front is the byte that is dropped, and the tab between the letters goes too,
    // which leaves "AB".
    Load({HelpTopicSource("t", {HelpPage("p", "0", 0, "\\nA\\tB")})});
    OpenTopic(0);
    Step();
    bool shown = false;
    // The limit of 410 on x accepts only text drawn in the right part of the screen.
    for (const auto& text : rig.Texts())
        shown = shown || (text.text == "AB" && text.x >= 410);
    EXPECT_TRUE(shown);
}

TEST_F(ManualTest, PagesSeenAreMarkedReadTogetherWhenTheWindowCloses)
{
    Load({HelpTopicSource("t", {HelpPage("a", "0", 7, "x"), HelpPage("b", "0", 7, "x"), HelpPage("c", "0", 8, "x")})});
    OpenTopic(0); // marks the first page seen
    EXPECT_EQ(Progress().HelpSeen[7], 0) << "only when the window closes";
    // Changing tabs works from within the pages and closes the window, and that writes mark 7.
    Press(kPreviousTab);
    EXPECT_EQ(Progress().HelpSeen[7], 1);
    EXPECT_EQ(Progress().HelpSeen[8], 0);
    Press(kNextTab);
    EXPECT_TRUE(Manual().GetTopics()[0].allRead == false) << "page c is unread";
    // Set by hand in place of viewing page c. After reopening, the topic counts as read although b
    // was never selected, because the mark is stored and not the page.
    Progress().HelpSeen[8] = 1;
    Press(kNextTab);
    Press(kPreviousTab);
    EXPECT_TRUE(Manual().GetTopics()[0].allRead) << "b shares a's mark";
}

TEST_F(ManualTest, CancelInThePagesGoesBackToTheTopicAndTheMenuStays)
{
    Load({Pages("one", 2), Pages("two", 2)});
    OpenTopic(1);
    Press(kCancel);
    EXPECT_EQ(controller.GetCurrentMenu(), &Menu());
    EXPECT_EQ(Manual().GetView(), GameManualWindow::ViewTopics);
    // The list comes back with its cursor on the topic that was left, not on the first one.
    EXPECT_EQ(Manual().GetCursor(), 1);
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SECancel});
    Press(kCancel);
    EXPECT_EQ(controller.GetCurrentMenu(), nullptr) << "in the topic list cancel leaves the menus";
}

TEST_F(ManualTest, PageCursorScrollsAndWrapsThroughALongTopic)
{
    Load({Pages("long", 12), Pages("short", 5)});
    OpenTopic(0);
    // Eleven rows fit on the screen, so ten presses reach the bottom one without scrolling. The
    // next press down is the first that has to move the list.
    for (int i = 0; i < 10; ++i)
        Press(kDown);
    ASSERT_EQ(Manual().GetCursor(), 10);
    rig.TakeSounds();
    // Each move starts where the previous one ended. With twelve entries and eleven rows the list
    // scrolls by 1 at most, so the last entry shows as top 1 and cursor 10. Left and right reach
    // the first and the last entry.
    const struct {
        std::int32_t button;
        std::int32_t top, cursor;
    } moves[] = {
        {kDown, 1, 10}, // scrolls to entry 11
        {kDown, 0, 0},  // wraps to entry 0
        {kUp, 1, 10},   // wraps to the end
        {kLeft, 0, 0},
        {kRight, 1, 10},
    };
    for (const auto& move : moves) {
        Press(move.button);
        EXPECT_EQ(Manual().GetPageTop(), move.top);
        EXPECT_EQ(Manual().GetCursor(), move.cursor);
        EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SECursor});
        // Landing on an entry is enough to count it as viewed; no confirm is needed.
        EXPECT_TRUE(Manual().GetTopics()[0].entries[static_cast<std::size_t>(Entry())].viewed);
    }

    Press(kCancel);
    Press(kDown);
    Press(kConfirm);
    Press(kRight);
    EXPECT_EQ(Entry(), 4) << "five pages: right selects the last";
    Press(kLeft);
    EXPECT_EQ(Entry(), 0);
}

TEST_F(ManualTest, ATopicWithNoPageShownRefusesAndStays)
{
    // Flag 99 is not set, so the first topic has no page to show. It still takes up a row of the
    // list, where confirm is answered with the refusing sound.
    Load({HelpTopicSource("locked", {HelpPage("p", "1, 99", 0, "x")}), Pages("open", 1)});
    Open(ConfigurationMenu::TabManual);
    Press(kConfirm);
    EXPECT_EQ(Manual().GetView(), GameManualWindow::ViewTopics);
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SERefuse});
    Step(); // drawing the list with an empty topic is fine
    Press(kDown);
    Press(kConfirm);
    EXPECT_EQ(Manual().GetView(), GameManualWindow::ViewPages);
}

TEST_F(ManualTest, UnreadTopicsAreGreen)
{
    Load({HelpTopicSource("old", {HelpPage("p", "0", 20, "x")}), HelpTopicSource("new", {HelpPage("q", "0", 21, "x")})});
    Progress().HelpSeen[20] = 1;
    Open(ConfigurationMenu::TabManual);
    Step();
    // No red with full green counts as green; any other colour goes into white. That includes
    // "old", which lies under the cursor on the first row and is drawn in dark ink.
    std::vector<std::string> white, green;
    for (const auto& text : rig.Texts()) {
        if (text.text != "old" && text.text != "new")
            continue;
        (text.colour[0] == 0 && text.colour[1] == 1 ? green : white).push_back(text.text);
    }
    EXPECT_EQ(white, std::vector<std::string>{"old"});
    EXPECT_EQ(green, std::vector<std::string>{"new"});

    // On the cursor's light bar a topic reads in dark ink, a deep green one while unread.
    Press(kDown);
    Step();
    for (const auto& text : rig.Texts())
        if (text.text == "new") {
            EXPECT_EQ(text.colour[0], 0) << "still marked unread";
            EXPECT_LT(text.colour[1], 0.5f) << "dark on the bar";
        }
}

/// The game's own manual page of that title, or empty.
std::string GameManualPage(const char* title)
{
    // Titles are compared byte for byte, so the caller has to pass them in the encoding of the
    // manual. The first match wins.
    for (const HelpTopic& topic : HelpTopics())
        for (const HelpEntry& page : topic.entries)
            if (page.name == title)
                return page.text;
    return {};
}

// The partner pages of the game's own manual tell what the game does: the four tactics by the
// names the head-up display gives them, and a fallen partner back after the revival delays.
TEST(GameManual, ThePartnerPagesNameTheTacticsAndTheReturnOfAFallenPartner)
{
    // The data archive has to be open before the help file is loaded from it, and the script
    // manager must be initialised, as the load uses both.
    ASSERT_TRUE(Kavra::Testing::OpenProgramDataFile());
    ScriptManager scripts;
    ASSERT_TRUE(scripts.Init());
    Kavra::FileArchiver::KaArchiveManager pack;
    const bool loaded = LoadHelpFile(pack, scripts);
    // Closed before the result is checked: a failed ASSERT leaves the test at once and would
    // otherwise keep the shared archive open for the tests after it.
    Kavra::FileArchiver::GetDataArchive().Close();
    ASSERT_TRUE(loaded);

    const std::string tactics = GameManualPage("さくせん");
    ASSERT_FALSE(tactics.empty());
    std::vector<std::string> named;
    const std::string open = "「", close = "」";
    // Collects what stands between each pair of corner quotes. The search goes on from inside the
    // last name found, and an opening quote without a closing one ends the test.
    for (std::size_t at = tactics.find(open); at != std::string::npos; at = tactics.find(open, at)) {
        at += open.size();
        const std::size_t end = tactics.find(close, at);
        ASSERT_NE(end, std::string::npos);
        named.push_back(platform::Cp932ToUtf8(tactics.substr(at, end - at)));
    }
    std::vector<std::string> played;
    for (const char* name : HeadupDisplay::kTacticNames)
        played.push_back(platform::Cp932ToUtf8(name));
    // Sorting makes the order in the text irrelevant, but the number still counts: a tactic quoted
    // twice, or any other quoted phrase, makes the lists differ. Both were converted from code
    // page 932 in the same way, so equal names compare equal.
    std::sort(named.begin(), named.end());
    std::sort(played.begin(), played.end());
    EXPECT_EQ(named, played) << "the tactics named in quotes";

    const std::string together = GameManualPage("いっしょに");
    // The delays are taken from the action that brings a partner back, so changing either constant
    // fails here until the manual page names the new number of turns.
    for (const std::int32_t turns : {static_cast<std::int32_t>(CDemiseAction::kRevivalStep),
                                     static_cast<std::int32_t>(CDemiseAction::kRevivalMost)})
        EXPECT_NE(together.find(std::to_string(turns) + "ターン"), std::string::npos)
            << turns << " turns, in: " << platform::Cp932ToUtf8(together);
}

} // namespace
