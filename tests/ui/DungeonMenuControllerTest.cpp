/*
 * Drives the dungeon menu controller frame by frame, with scripted menus in every slot, and checks
 * which menu is current, what it was opened with and what the player sees around it. A test sets a
 * menu's next return value, steps a frame through the rig and reads the outcome from the
 * controller, the recording menu or the variables bound to the controller. Leaving takes two
 * stages: the current menu goes at once, but the update reports done only after the closing
 * movement, and the test then ends the menus itself. The dialog box is tested both through the
 * controller and alone, for line cutting and layout.
 */
#include "support/UiRig.h"

#include "app/GameSetting.h"
#include "engine/input_system/KaVirtualKey.h"
#include "ui/DungeonMenuController.h"
#include "ui/HeadupDisplay.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

constexpr std::int32_t kConfirm = 5, kCancel = 6;

// A menu whose behaviour is set from outside: Update returns whatever next holds, so a test
// decides when to stay, switch or leave. The drawOrder pointer must be set before Draw is called;
// the fixture does so for its menus.
class TestMenu : public Menu {
public:
    explicit TestMenu(std::int32_t index) : index_(index) {}
    std::int32_t GetMenuIndex() const override { return index_; }
    std::int32_t GetNextMenuArg() const override { return nextArg; }
    void Draw() override { drawOrder->push_back(index_); }
    void Open(std::int32_t argument) override
    {
        // The base call starts the opening transition; without it the state checks would find the
        // menu still closed.
        Menu::Open(argument);
        opened.push_back(argument);
    }
    std::int32_t Update(float) override
    {
        ++updates;
        return next;
    }

    std::int32_t next = Menu::kStay;
    std::int32_t nextArg = 0;
    std::int32_t updates = 0;
    std::vector<std::int32_t> opened;
    std::vector<std::int32_t>* drawOrder = nullptr;

private:
    std::int32_t index_;
};

// Two steps of 0.05 complete either movement, and after the first the progress is 0.75 both ways,
// not 0.5: opening has covered 1 - 0.5 * 0.5 of its way, closing only 0.5 * 0.5. The return values
// differ at the end: the step that reaches open still returns true, the one that reaches closed
// returns false.
TEST(MenuTransition, OpensEasingOutAndClosesEasingIn)
{
    TestMenu menu(MenuCross);
    EXPECT_FALSE(menu.UpdateTransition(0.05f)); // closed: nothing moves
    menu.Open(0);
    EXPECT_TRUE(menu.UpdateTransition(0.05f));
    EXPECT_FLOAT_EQ(menu.GetProgress(), 0.75f);
    EXPECT_EQ(menu.GetState(), Menu::StateOpening);
    EXPECT_TRUE(menu.UpdateTransition(0.05f));
    EXPECT_EQ(menu.GetState(), Menu::StateOpen);
    EXPECT_FLOAT_EQ(menu.GetProgress(), 1);
    menu.Close();
    EXPECT_TRUE(menu.UpdateTransition(0.05f));
    EXPECT_FLOAT_EQ(menu.GetProgress(), 0.75f);
    EXPECT_FALSE(menu.UpdateTransition(0.05f));
    EXPECT_EQ(menu.GetState(), Menu::StateClosed);
    EXPECT_FLOAT_EQ(menu.GetProgress(), 0);
}

class MenuController : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller.Bind(&minimapShown, &exitFlags, &hud);
        for (std::int32_t i = 0; i < Menu::kMenuCount; ++i) {
            auto menu = std::make_unique<TestMenu>(i);
            menu->drawOrder = &drawOrder;
            // The raw pointer is taken before the move below hands the menu to the controller,
            // which owns it from then on.
            menus[static_cast<std::size_t>(i)] = menu.get();
            controller.SetMenu(i, std::move(menu));
        }
        // The play guide line chosen on leaving depends on this setting: the expected 11 would be
        // 12 with dash mode on.
        setting().IDashMode = false;
    }
    GameSetting& setting() { return rig.pump.GetSetting(); }
    void Step() { rig.Frame([this](float dt) { done = controller.Update(dt); }); }
    void Press(std::int32_t button) { rig.Press(button, [this](float dt) { done = controller.Update(dt); }); }

    UiRig rig;
    HeadupDisplay hud{rig.ui};
    DungeonMenuController controller{rig.ui};
    std::array<TestMenu*, Menu::kMenuCount> menus{};
    std::vector<std::int32_t> drawOrder;
    bool minimapShown = true;
    std::uint32_t exitFlags = 0;
    bool done = false;
};

TEST_F(MenuController, OpeningHidesTheMinimapAndLeavingRestoresIt)
{
    controller.OpenMenu(MenuInventory, 7);
    EXPECT_TRUE(controller.IsMenuMode());
    EXPECT_FALSE(minimapShown);
    EXPECT_EQ(controller.GetCurrentMenu(), menus[1]);
    EXPECT_EQ(menus[1]->opened, std::vector<std::int32_t>{7});

    menus[1]->next = Menu::kLeave;
    Step();
    EXPECT_EQ(controller.GetCurrentMenu(), nullptr);
    EXPECT_FALSE(done) << "the closing menu still moves";
    // The loop is bounded, so a menu that never finishes closing fails the check below instead of
    // hanging.
    for (int i = 0; i < 6 && !done; ++i)
        Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(menus[1]->GetState(), Menu::StateClosed);
    controller.EndMenus();
    EXPECT_TRUE(minimapShown);
    EXPECT_FALSE(controller.IsMenuMode());
    EXPECT_EQ(rig.guide.RequestedLine(), 11);
}

// The values are out of numeric order and include INT_MAX, so neither one exact value nor an upper
// limit can pass for the rule.
TEST_F(MenuController, AnyValueAboveElevenLeavesTheMenus)
{
    for (const std::int32_t leave : {13, 14, INT_MAX, 12}) {
        controller.OpenMenu(MenuCross, 0);
        menus[0]->next = leave;
        Step();
        EXPECT_EQ(controller.GetCurrentMenu(), nullptr) << leave;
        menus[0]->next = Menu::kStay;
        while (!done)
            Step();
        controller.EndMenus();
    }
}

// Returning the current index is a switch like any other, not a stay: the menu becomes its own
// predecessor and gets the new argument, here 1 after the first 0.
TEST_F(MenuController, AMenuReturningItsOwnIndexStartsOpeningAgain)
{
    controller.OpenMenu(MenuStair, 0);
    for (int i = 0; i < 8; ++i)
        Step();
    ASSERT_EQ(menus[4]->GetState(), Menu::StateOpen);
    menus[4]->next = MenuStair;
    menus[4]->nextArg = 1;
    Step();
    EXPECT_EQ(controller.GetCurrentMenu(), menus[4]);
    EXPECT_EQ(controller.GetPreviousMenu(), menus[4]);
    EXPECT_EQ(menus[4]->GetState(), Menu::StateOpening);
    EXPECT_EQ(menus[4]->opened, (std::vector<std::int32_t>{0, 1}));
}

TEST_F(MenuController, SwitchingPassesTheArgumentAndDrawsInIndexOrder)
{
    controller.OpenMenu(MenuCross, 0);
    menus[0]->next = MenuInventory;
    menus[0]->nextArg = 3;
    Step();
    EXPECT_EQ(controller.GetCurrentMenu(), menus[1]);
    EXPECT_EQ(menus[1]->opened, std::vector<std::int32_t>{3});
    EXPECT_EQ(menus[1]->updates, 0) << "a menu opened this frame reads input from the next";
    drawOrder.clear();
    controller.Draw();
    EXPECT_EQ(drawOrder, (std::vector<std::int32_t>{0, 1})) << "the closing cross menu lies under the inventory";
}

TEST_F(MenuController, DialogInPlayEntersMenuModeWithNoMenu)
{
    controller.ShowDialog(DialogWindow::YesNo, "A\nB");
    EXPECT_TRUE(controller.IsMenuMode());
    EXPECT_FALSE(minimapShown);
    EXPECT_EQ(controller.GetCurrentMenu(), nullptr);
    EXPECT_EQ(controller.Dialog().GetLineCount(), 2);

    // Hold and Step are used apart from Press so that the key can be examined straight after the
    // frame that answered the dialog.
    rig.Hold(kConfirm);
    Step();
    EXPECT_EQ(controller.GetDialogResult(), DialogWindow::Confirmed);
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SEConfirm});
    EXPECT_FALSE(rig.pump.GetVirtualKey()->IsPressed(kConfirm)) << "the press is consumed";
    EXPECT_FALSE(done);

    controller.CloseDialog();
    EXPECT_FALSE(controller.IsMenuMode());
    EXPECT_TRUE(minimapShown);
    EXPECT_EQ(rig.guide.RequestedLine(), 11);
}

TEST_F(MenuController, ClosingTheDialogSelectsThePlayGuideLine)
{
    struct Case {
        bool dashMode;
        bool tacticSelect;
        std::uint32_t exitFlags;
        std::int32_t line;
    };
    const Case cases[] = {{false, false, 0, 11}, {true, false, 0, 12}, {true, true, 0, 15},
                          {false, false, 0x04, -1}, {false, false, 0x08, -1}};
    for (const Case& c : cases) {
        setting().IDashMode = c.dashMode;
        hud.SetFlags(HeadupDisplay::kTacticSelect, c.tacticSelect);
        exitFlags = c.exitFlags;
        // Clears the line the case before requested, so that an expected -1 cannot be confused
        // with a leftover 15 or 12.
        rig.guide.Select(-1);
        minimapShown = true;
        controller.ShowDialog(DialogWindow::Notice, "x");
        controller.CloseDialog();
        EXPECT_EQ(rig.guide.RequestedLine(), c.line) << c.line;
        EXPECT_TRUE(minimapShown);
    }
}

TEST_F(MenuController, NoticeIgnoresCancelAndAResultIsReadOnce)
{
    controller.ShowDialog(DialogWindow::Notice, "x");
    Press(kCancel);
    EXPECT_EQ(controller.GetDialogResult(), DialogWindow::Pending);
    EXPECT_TRUE(rig.TakeSounds().empty());
    controller.CloseDialog();

    controller.ShowDialog(DialogWindow::YesNo, "x");
    Press(kCancel);
    EXPECT_EQ(controller.GetDialogResult(), DialogWindow::Cancelled);
    // The first answer stands: a later confirm changes neither the result nor the sounds, which
    // hold the cancel alone.
    Press(kConfirm);
    EXPECT_EQ(controller.GetDialogResult(), DialogWindow::Cancelled);
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SECancel});
}

TEST_F(MenuController, DialogFromAMenuHoldsItsInputAndKeepsMenuMode)
{
    controller.OpenMenu(MenuSuspend, 0);
    Step();
    const std::int32_t before = menus[3]->updates;
    controller.ShowDialog(DialogWindow::YesNo, "x");
    Step();
    EXPECT_EQ(menus[3]->updates, before);
    controller.CloseDialog();
    EXPECT_TRUE(controller.IsMenuMode());
    EXPECT_EQ(controller.GetCurrentMenu(), menus[3]);
    Step();
    EXPECT_EQ(menus[3]->updates, before + 1);
}

TEST_F(MenuController, DialogGivesTheGuideItsLineBack)
{
    rig.guide.Select(3);
    rig.guide.Update(UiRig::kFrame);
    controller.OpenMenu(MenuCross, 0);
    controller.ShowDialog(DialogWindow::YesNo, "x");
    EXPECT_EQ(controller.Dialog().GetSavedGuideLine(), 3);
    EXPECT_EQ(rig.guide.GetState(), DungeonGuide::SlidingOut);
    controller.CloseDialog();
    EXPECT_EQ(rig.guide.RequestedLine(), 3);
}

TEST_F(MenuController, IssuedActionsAndInventoryReopen)
{
    EXPECT_FALSE(controller.ReopenInventory());
    controller.RequestInventoryReopen();
    EXPECT_TRUE(controller.ReopenInventory());
    EXPECT_EQ(menus[1]->opened, std::vector<std::int32_t>{9});
    EXPECT_TRUE(controller.IsMenuMode());
    EXPECT_FALSE(controller.ReopenInventory()) << "a request reopens once";
}

// ---- Dialog box ----

TEST(DialogLines, LongLinesAreCutOnACharacterBoundary)
{
    const std::string kana = "あ"; // two bytes in the program's text
    ASSERT_EQ(kana.size(), 2u);
    struct Case {
        std::size_t ascii;
        std::size_t expected;
    };
    for (const Case c : {Case{126, 126}, Case{125, 127}, Case{200, 127}}) {
        std::string text(c.ascii, 'a');
        while (text.size() < 200)
            text += kana;
        UiServices none;
        DialogWindow dialog(none);
        dialog.Show(text.c_str(), DialogWindow::YesNo);
        EXPECT_EQ(std::string(dialog.GetLine(0)).size(), c.expected) << c.ascii;
    }
}

// A fifth line is dropped, and a closing newline adds no line, but an empty line between two
// others counts.
TEST(DialogLines, AtMostFourLinesAndNoEmptyTail)
{
    UiServices none;
    DialogWindow dialog(none);
    dialog.Show("a\nb\nc\nd\ne", DialogWindow::YesNo);
    EXPECT_EQ(dialog.GetLineCount(), 4);
    dialog.Show("a\n", DialogWindow::YesNo);
    EXPECT_EQ(dialog.GetLineCount(), 1);
    dialog.Show("a\n\nb", DialogWindow::YesNo);
    EXPECT_EQ(dialog.GetLineCount(), 3);
}

TEST_F(MenuController, DialogLayout)
{
    controller.ShowDialog(DialogWindow::YesNo, "A\nBCD");
    // Clears earlier records so that the indices below count from this draw: 0 to 8 the back
    // pieces, 9 to 17 the frame, 18 and 19 the button icons.
    rig.drawer.ClearRecords();
    controller.Draw();
    // widest 30: w = 158, hd = 28 * 2 + 136 = 192.
    const float w = 158, hd = 192;
    const float x = 561, y = 264; // (1280 - 158) / 2 + 0.5 = 561.5, (720 - 192) / 2 + 0.5 = 264.5
    const auto draws = rig.SheetDraws();
    ASSERT_GE(draws.size(), 18u);
    EXPECT_FLOAT_EQ(draws[0].destination.left, x);
    EXPECT_FLOAT_EQ(draws[0].destination.top, y);
    EXPECT_FLOAT_EQ(draws[8].destination.right, x + w);
    EXPECT_FLOAT_EQ(draws[8].destination.bottom, y + hd);
    EXPECT_FLOAT_EQ(draws[9].source.left, 256); // the frame set follows the back set
    EXPECT_FLOAT_EQ(draws[9].source.top, 0);

    const auto texts = rig.Texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "A");
    // "A" is 10 wide, so centring on 640 starts it at 635; the text is then laid 12 further left.
    EXPECT_FLOAT_EQ(texts[0].x, 635 - 12); // centred on the screen, not on the box
    EXPECT_FLOAT_EQ(texts[0].y, y + 32);
    EXPECT_EQ(texts[1].text, "BCD");
    EXPECT_FLOAT_EQ(texts[1].y, y + 32 + 28);
    // Two buttons: the confirm and the cancel icon on the row at y + hd - 78.
    ASSERT_EQ(draws.size(), 20u);
    EXPECT_FLOAT_EQ(draws[18].source.left, 96);
    // With the box at 264 and 192 high, the button row starts at 378 and the icon 8 below it, at
    // 386.
    EXPECT_FLOAT_EQ(draws[18].destination.top, y + hd - 78 + 8);
    EXPECT_FLOAT_EQ(draws[19].source.left, 0);
}

} // namespace
