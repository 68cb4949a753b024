/*
 * Drives the partner cross menu through a live menu controller and simulated buttons. The fixture
 * builds a small floor with a leader and one partner, and gives both the controller and the
 * head-up display the leader. Each test opens the menu with the menu button held, then releases it
 * or taps a direction, and reads the result from the current menu, the display, the recorded
 * sounds and the drawn sheets.
 */
#include "support/TurnRig.h"
#include "support/UiRig.h"

#include "ui/DungeonMenuController.h"
#include "ui/HeadupDisplay.h"
#include "ui/menus/CPartnerCrossMenu.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kPartnerCrossMenuTestRight = 1, kPartnerCrossMenuTestLeft = 3, kPartnerCrossMenuTestMenuButton = 4;
constexpr std::int32_t kPartnerCrossMenuTestSEOpen = 217;

class PartnerCross : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller.Bind(nullptr, &exitFlags, &hud);
        controller.CreateMenus(floor.actions);
        cross = dynamic_cast<CPartnerCrossMenu*>(controller.GetMenu(MenuPartnerCross));
        ASSERT_NE(cross, nullptr);
        rig.pump.GetSetting().HelpShowing = true;
        ASSERT_TRUE(floor.BuildFloor({"#######", "#@.p..#", "#.....#", "#######"}));
        controller.SetActor(&floor.Actor('@'));
        hud.SetFloor(&floor.map, &floor.Actor('@'));
    }
    void Step() { rig.Frame([this](float dt) { controller.Update(dt); }); }
    /// Opens the partner cross with the menu button held and forgets the sounds so far.
    void OpenHeld()
    {
        // The button must be down before the menu opens, since the menu leaves on the first frame
        // that finds it up.
        rig.Hold(kPartnerCrossMenuTestMenuButton);
        controller.OpenMenu(MenuPartnerCross, 0);
        EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{kPartnerCrossMenuTestSEOpen});
        EXPECT_EQ(rig.guide.RequestedLine(), 16);
        for (int i = 0; i < 8; ++i)
            Step();
    }
    void PressDirection(std::int32_t button)
    {
        rig.Hold(button);
        Step();
        rig.Let(button);
    }
    void Finish()
    {
        // Leaves no open menu and no recorded sound behind, because OpenHeld compares the whole
        // sound list with the opening sound alone.
        rig.Let(kPartnerCrossMenuTestMenuButton);
        for (int i = 0; i < 20; ++i)
            Step();
        controller.EndMenus();
        rig.TakeSounds();
    }

    // The display and the controller are built from rig.ui, so the rig has to stay declared before
    // them.
    UiRig rig;
    TurnRig floor;
    HeadupDisplay hud{rig.ui};
    std::uint32_t exitFlags = 0;
    DungeonMenuController controller{rig.ui};
    CPartnerCrossMenu* cross = nullptr;
};

TEST_F(PartnerCross, ReleasingTheMenuButtonLeavesWithTheCancelSound)
{
    OpenHeld();
    rig.Let(kPartnerCrossMenuTestMenuButton);
    Step();
    EXPECT_EQ(controller.GetCurrentMenu(), nullptr);
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SECancel});
    EXPECT_EQ(cross->GetChosenDirection(), CPartnerCrossMenu::None);
}

TEST_F(PartnerCross, LeftOpensTheQuickSelectOnlyWithAPartnerStanding)
{
    OpenHeld();
    ASSERT_TRUE(cross->IsPartnerPresent());
    PressDirection(kPartnerCrossMenuTestLeft);
    EXPECT_EQ(controller.GetCurrentMenu(), nullptr) << "the menus are left";
    EXPECT_TRUE(hud.IsTacticSelectOpen());
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SEConfirm});
    Finish();
    // The quick select stays open after the menus end, and the second half expects it closed.
    hud.SetFlags(HeadupDisplay::kTacticSelect, false);

    // A partner without hit points still stands on the map but no longer counts as present.
    floor.Actor('p').status.hp = 0;
    OpenHeld();
    EXPECT_FALSE(cross->IsPartnerPresent());
    PressDirection(kPartnerCrossMenuTestLeft);
    EXPECT_EQ(controller.GetCurrentMenu(), cross);
    EXPECT_FALSE(hud.IsTacticSelectOpen());
    EXPECT_TRUE(rig.TakeSounds().empty());
    // The tactics icon is grey.
    rig.drawer.ClearRecords();
    cross->Draw();
    const auto draws = rig.SheetDraws();
    ASSERT_EQ(draws.size(), 2u);
    // The tactics icon is drawn first, at half brightness, and the other icon keeps full
    // brightness.
    EXPECT_FLOAT_EQ(draws[0].color[0], 0.5f);
    EXPECT_FLOAT_EQ(draws[1].color[0], 1.0f);

    // Right still opens the partner menu.
    PressDirection(kPartnerCrossMenuTestRight);
    EXPECT_EQ(cross->GetChosenDirection(), CPartnerCrossMenu::Right);
    EXPECT_EQ(controller.GetCurrentMenu(), controller.GetMenu(MenuPartner));
    EXPECT_EQ(controller.GetPreviousMenu(), cross);
    EXPECT_EQ(rig.TakeSounds().front(), SEConfirm);
}

} // namespace
