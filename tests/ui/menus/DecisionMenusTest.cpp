/*
 * Opens the stair, suspend and route menus through DungeonMenuController, presses keys and checks
 * the exit flags, the issued action and the menu left current. A choice reaches the caller through
 * one word, exitFlags, whose address the controller is given; tests compare the whole word, so a
 * stray bit fails as well. Returning, suspending and giving up pass through a yes or no dialog
 * first. Where a menu is opened again after a choice went through, the word is zeroed, the issued
 * actions cleared and the menus ended. RouteMenu adds routes that are opened and cleared by bits
 * in the progress record.
 */
#include "support/UiRig.h"

#include "app/DungeonTitleTable.h"
#include "app/GameProgressData.h"
#include "game/actions/CActionManager.h"
#include "game/actors/ITurnRunHost.h"
#include "ui/DungeonMenuController.h"
#include "ui/menus/RouteSelectMenu.h"
#include "ui/menus/StairMenu.h"
#include "ui/menus/SuspendMenu.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Button numbers as the rig's Press takes them: the directions run clockwise from up, followed by
// menu, confirm and cancel.
constexpr std::int32_t kDecisionMenusTestUp = 0, kDecisionMenusTestRight = 1, kDecisionMenusTestDown = 2, kDecisionMenusTestLeft = 3, kDecisionMenusTestMenuButton = 4, kDecisionMenusTestConfirm = 5, kDecisionMenusTestCancel = 6;

class DecisionMenus : public ::testing::Test {
protected:
    // The controller is given the address of exitFlags before its menus are created. Help is
    // switched on as well, since several tests read the guide line that a menu asks for.
    void SetUp() override
    {
        controller.Bind(nullptr, &exitFlags, nullptr);
        controller.CreateMenus(actions);
        rig.pump.GetSetting().HelpShowing = true;
    }
    void Step() { rig.Frame([this](float dt) { controller.Update(dt); }); }
    void Press(std::int32_t button) { rig.Press(button, [this](float dt) { controller.Update(dt); }); }
    // Runs eight frames after asking for the menu and drops the sounds made on the way, so that a
    // later TakeSounds returns just those of the test's own keys.
    void Open(std::int32_t index, std::int32_t argument)
    {
        controller.OpenMenu(index, argument);
        for (int i = 0; i < 8; ++i)
            Step();
        rig.TakeSounds();
    }
    Menu* Current() const { return controller.GetCurrentMenu(); }
    const char* DialogText() { return controller.Dialog().GetLine(0); }

    // The order of these members matters. The controller is built from rig.ui and so has to come
    // after the rig; being last, it is also destroyed first, while the actions and the flag word
    // it was given still exist.
    UiRig rig;
    CActionManager actions;
    std::uint32_t exitFlags = 0;
    DungeonMenuController controller{rig.ui};
};

TEST_F(DecisionMenus, StairConfirmGoesOnAndCancelLeavesAsItIs)
{
    // Argument 1 adds the return to the choices but must not change what confirm and cancel do, so
    // both values go through the same checks.
    for (const std::int32_t argument : {0, 1}) {
        exitFlags = 0;
        Open(MenuStair, argument);
        EXPECT_EQ(rig.guide.RequestedLine(), 9);
        Press(kDecisionMenusTestConfirm);
        EXPECT_EQ(exitFlags, kNextFloor);
        EXPECT_TRUE(controller.AnyIssuedAction());
        EXPECT_EQ(Current(), nullptr);
        // The cancel round below expects no issued action, so the one from this confirm is cleared
        // first.
        controller.ClearIssuedActions();
        controller.EndMenus();

        exitFlags = 0;
        Open(MenuStair, argument);
        Press(kDecisionMenusTestCancel);
        EXPECT_EQ(exitFlags, 0u);
        EXPECT_FALSE(controller.AnyIssuedAction());
        EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SECancel});
        controller.EndMenus();
    }
}

TEST_F(DecisionMenus, StairReturnNeedsArgumentOneAndAYes)
{
    Open(MenuStair, 0);
    Press(kDecisionMenusTestMenuButton);
    EXPECT_FALSE(controller.IsDialogShown()) << "argument 0 offers no return";
    // No choice was made, so the menu is still open and is closed by hand before it is opened
    // again with argument 1.
    controller.GetMenu(MenuStair)->Close();

    Open(MenuStair, 1);
    Press(kDecisionMenusTestMenuButton);
    ASSERT_TRUE(controller.IsDialogShown());
    EXPECT_STREQ(DialogText(), StairMenu::kReturnQuestion);
    Press(kDecisionMenusTestCancel); // no: back to the stair menu
    EXPECT_FALSE(controller.IsDialogShown());
    EXPECT_EQ(Current(), controller.GetMenu(MenuStair));
    EXPECT_EQ(exitFlags, 0u);

    Press(kDecisionMenusTestMenuButton);
    Press(kDecisionMenusTestConfirm); // yes
    // The yes goes to the dialog; one more frame runs before the flag and the current menu are
    // read.
    Step();
    EXPECT_EQ(exitFlags, kReturn);
    EXPECT_TRUE(controller.AnyIssuedAction());
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(DecisionMenus, SuspendAndGiveUpEachNeedTheirYes)
{
    struct Case {
        std::int32_t button;
        const char* question;
        std::uint32_t flag;
    };
    // Each case asks its question twice within one opening. The no has to lead back to Choosing
    // with no flag set, and the same button must then work again for the yes.
    for (const Case& c : {Case{kDecisionMenusTestConfirm, SuspendMenu::kSuspendQuestion, kSuspend},
                          Case{kDecisionMenusTestMenuButton, SuspendMenu::kGiveUpQuestion, kGiveUp}}) {
        SCOPED_TRACE(c.question);
        exitFlags = 0;
        Open(MenuSuspend, 0);
        EXPECT_EQ(rig.guide.RequestedLine(), 14);
        Press(c.button);
        ASSERT_TRUE(controller.IsDialogShown());
        EXPECT_STREQ(DialogText(), c.question);
        Press(kDecisionMenusTestCancel); // no: back to the choice
        EXPECT_EQ(exitFlags, 0u);
        EXPECT_EQ(Current(), controller.GetMenu(MenuSuspend));
        EXPECT_EQ(static_cast<SuspendMenu*>(Current())->GetStep(), SuspendMenu::Choosing);

        Press(c.button);
        Press(kDecisionMenusTestConfirm);
        Step();
        EXPECT_EQ(exitFlags, c.flag);
        EXPECT_TRUE(controller.AnyIssuedAction());
        EXPECT_EQ(Current(), nullptr);
        controller.ClearIssuedActions();
        controller.EndMenus();
    }
    // The last case left its own flag in the word, which would hide whether cancel sets one.
    exitFlags = 0;
    Open(MenuSuspend, 0);
    Press(kDecisionMenusTestCancel);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(exitFlags, 0u) << "cancel sets nothing";
    EXPECT_FALSE(controller.AnyIssuedAction());
}

TEST_F(DecisionMenus, StairBoxOffersTheReturnOnlyWithArgumentOne)
{
    Open(MenuStair, 0);
    // Records from the opening frames are thrown away, so the count below comes from exactly one
    // Draw.
    rig.drawer.ClearRecords();
    controller.Draw();
    EXPECT_EQ(rig.Texts().size(), 3u); // the question, next floor, cancel
    controller.GetMenu(MenuStair)->Close();
    Open(MenuStair, 1);
    rig.drawer.ClearRecords();
    controller.Draw();
    const auto texts = rig.Texts();
    // The return stands third, between next floor and cancel. The fatal check ends the test before
    // index 2 is read from a list that is too short.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_FLOAT_EQ(texts[2].x, 610); // "神社にかえる" right of the menu button's icon
}

class RouteMenu : public DecisionMenus {
protected:
    // The numbers are indexes into the table Routes() returns, whose entries name the flag bits
    // for open and cleared. All game flags are wiped first, so a second call in one test starts
    // without the bits of the first, and the menu is opened only after the new bits are in place.
    void OpenRoutes(std::initializer_list<std::int32_t> open, std::initializer_list<std::int32_t> cleared = {})
    {
        GameProgressData& progress = *rig.pump.GetProgressData();
        std::memset(progress.GameFlags, 0, sizeof progress.GameFlags);
        for (const std::int32_t route : open)
            SetFlag(RouteSelectMenu::Routes()[static_cast<std::size_t>(route)].openFlag);
        for (const std::int32_t route : cleared)
            SetFlag(RouteSelectMenu::Routes()[static_cast<std::size_t>(route)].clearFlag);
        Open(MenuRouteSelect, 0);
    }
    // Eight flags share a byte: flag 21 is bit 5 of byte 2, mask 0x20. The OR keeps the other
    // seven.
    void SetFlag(std::int32_t flag)
    {
        rig.pump.GetProgressData()->GameFlags[flag / 8] |= static_cast<std::uint8_t>(1u << (flag % 8));
    }
    // The cast is not checked at run time; it relies on CreateMenus having put a RouteSelectMenu
    // at this index.
    RouteSelectMenu& Routes() { return *static_cast<RouteSelectMenu*>(controller.GetMenu(MenuRouteSelect)); }
};

TEST_F(RouteMenu, SevenOpenRoutesMakeTwoPagesAndTheEdgesStayQuiet)
{
    // A page takes six routes in table order, so entries 0 to 5 fill the first and entry 11, which
    // leads to dungeon 12, stands alone on the second.
    OpenRoutes({0, 1, 2, 3, 4, 5, 11});
    ASSERT_EQ(Routes().GetPages().size(), 2u);
    EXPECT_EQ(Routes().GetPages()[0].size(), 6u);
    EXPECT_EQ(Routes().GetPages()[1].size(), 1u);
    EXPECT_EQ(Routes().GetPages()[1][0]->dungeon, 12);
    EXPECT_EQ(rig.guide.RequestedLine(), 4);

    Press(kDecisionMenusTestLeft);
    EXPECT_EQ(Routes().GetPage(), 0);
    EXPECT_TRUE(rig.TakeSounds().empty());
    Press(kDecisionMenusTestUp); // wraps to the page's last row
    EXPECT_EQ(Routes().GetRow(), 5);
    // The second page has a single row, so row 5 cannot be carried over and the cursor lands on 0.
    Press(kDecisionMenusTestRight);
    EXPECT_EQ(Routes().GetPage(), 1);
    EXPECT_EQ(Routes().GetRow(), 0);
    rig.TakeSounds();
    Press(kDecisionMenusTestRight);
    EXPECT_EQ(Routes().GetPage(), 1);
    EXPECT_TRUE(rig.TakeSounds().empty());
}

TEST_F(RouteMenu, StartRouteResetsTheRunAndMovesToTheRoutesDungeon)
{
    GameProgressData& progress = *rig.pump.GetProgressData();
    // Each field starts with a value that a new run must not keep, so one left untouched would
    // show: floor 7 has to become 0, the word 3 becomes -1, the short 9 becomes 250 and the byte
    // goes from 1 to 0. The count of runs is not reset but goes from 4 to 5.
    progress.RunsStarted = 4;
    progress.RunState.FloorIndex = 7;
    progress.RunState.RunWord = 3;
    progress.RunState.RunShorts[0] = 9;
    progress.RunState.RunBytes[100] = 1;
    OpenRoutes({0, 11});
    EXPECT_EQ(rig.guide.RequestedLine(), 10);
    // Only two routes are open, so one press down selects the second of them, table entry 11 with
    // dungeon 12.
    Press(kDecisionMenusTestDown);
    Press(kDecisionMenusTestConfirm);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(progress.RunsStarted, 5);
    EXPECT_EQ(progress.RunState.DungeonId, 12);
    EXPECT_EQ(progress.RunState.FloorIndex, 0);
    EXPECT_EQ(progress.RunState.RunWord, -1);
    EXPECT_EQ(progress.RunState.RunShorts[0], 250);
    EXPECT_EQ(progress.RunState.RunShorts[1], 250);
    EXPECT_EQ(progress.RunState.RunBytes[100], 0);
    EXPECT_EQ(exitFlags, kNextDungeon);
}

TEST_F(RouteMenu, WithNoOpenRouteOnlyCancelDoesAnything)
{
    OpenRoutes({});
    // Confirm is tried along with the directions because there is no route under the cursor for it
    // to start. The menu has to stay current through all three keys, so that cancel can still
    // leave it.
    for (const std::int32_t button : {kDecisionMenusTestUp, kDecisionMenusTestDown, kDecisionMenusTestConfirm}) {
        Press(button);
        EXPECT_EQ(Current(), &Routes());
    }
    EXPECT_TRUE(rig.TakeSounds().empty());
    EXPECT_EQ(exitFlags, 0u);
    Press(kDecisionMenusTestCancel);
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(RouteMenu, AClearedRouteShowsItsMarkAndItsPartnersAfterClearing)
{
    OpenRoutes({1}, {1});
    EXPECT_TRUE(Routes().GetPages()[0][0]->state & RouteSelectMenu::kCleared);
    EXPECT_STREQ(Routes().GetPages()[0][0]->title, DungeonTitleTable::Title(1));
    rig.drawer.ClearRecords();
    controller.Draw();
    // Each comparison adds 0 or 1, so the sums count the draws cut from two corners of the sheet:
    // two icons and one mark.
    std::int32_t icons = 0, marks = 0;
    for (const auto& draw : rig.SheetDraws()) {
        icons += draw.source.left == 856 && draw.source.top == 760;
        marks += draw.source.left == 800 && draw.source.top == 884;
    }
    EXPECT_EQ(icons, 2);
    EXPECT_EQ(marks, 1);

    // A new game (or another save) in the same session: the route is open but not cleared in
    // this record, and the shared table must not keep the mark.
    OpenRoutes({1});
    // The first opening set this bit in the entry's state. It must be gone now, so opening has to
    // work the state out anew and not merely add to it.
    EXPECT_FALSE(Routes().GetPages()[0][0]->state & RouteSelectMenu::kCleared);
    rig.drawer.ClearRecords();
    controller.Draw();
    // The loop adds to the variable, which still holds the 1 counted above.
    marks = 0;
    for (const auto& draw : rig.SheetDraws())
        marks += draw.source.left == 800 && draw.source.top == 884;
    EXPECT_EQ(marks, 0);
}

} // namespace
