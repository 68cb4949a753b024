/*
 * Drives the cross menu through its controller, frame by frame, and checks the direction chosen,
 * the argument for the next menu, the sounds, the disabled directions and the first drawn frame.
 * One rig supplies input, sounds and a recording drawer, the other a small floor with the leader
 * on it. A test builds its floor first, since the controller needs the leader as its actor. The
 * menu button has to stay held while a direction is pressed, because letting go closes the cross.
 * Tests that open the cross repeatedly end the menus in between, so that each opening starts
 * afresh.
 */
#include "support/TurnRig.h"
#include "support/UiRig.h"

#include "app/GameProgressData.h"
#include "items/ItemTypes.h"
#include "ui/DungeonMenuController.h"
#include "ui/menus/CCrossMenu.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr std::int32_t kCrossMenuTestUp = 0, kCrossMenuTestRight = 1, kCrossMenuTestDown = 2, kCrossMenuTestLeft = 3, kCrossMenuTestMenuButton = 4, kCrossMenuTestCancel = 6;
constexpr std::int32_t kCrossMenuTestSEOpen = 217;

// The interface rig first: the floor's data archive must be the one open while actors are made.
class CrossMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller.Bind(nullptr, &exitFlags, nullptr);
        controller.CreateMenus(floor.actions);
        // The menus exist only after CreateMenus, and the cast relies on this slot holding a
        // CCrossMenu.
        cross = static_cast<CCrossMenu*>(controller.GetMenu(MenuCross));
        ASSERT_NE(cross, nullptr);
        rig.pump.GetSetting().HelpShowing = true;
    }
    void Build(const std::vector<std::string>& picture)
    {
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(floor.BuildFloor(picture));
        controller.SetActor(&Leader());
    }
    CActor& Leader() { return floor.Actor('@'); }
    /// Lays an item of the category and kind on the leader's cell.
    void Underfoot(std::int32_t category, std::int32_t kind)
    {
        IGameObj& lying = floor.host.Make(kGameObjItem, "lying");
        FakeActorItem facts;
        facts.category = category;
        facts.kind = kind;
        floor.items.FloorItems[&lying] = floor.items.Make(facts);
        floor.map.GetCell(Leader().cell.x, Leader().cell.y)->Occupants[kGameObjItem] = &lying;
    }
    void Step() { rig.Frame([this](float dt) { controller.Update(dt); }); }
    /// Opens the cross with the menu button held, lets it open and forgets its sounds.
    void OpenHeld()
    {
        // Held before opening, since the cross would otherwise see a released button and close
        // again. The opening sound is then dropped, so that later checks see only what the test
        // itself causes.
        rig.Hold(kCrossMenuTestMenuButton);
        controller.OpenMenu(MenuCross, 0);
        for (int i = 0; i < 8; ++i)
            Step();
        rig.TakeSounds();
    }
    /// Cancels out of the menu the cross opened, as the player would, and lets it close.
    void LeaveMenus()
    {
        // When the cross itself or no menu is current there is nothing to cancel, and ending the
        // menus is enough.
        if (controller.GetCurrentMenu() && controller.GetCurrentMenu() != cross) {
            rig.Press(kCrossMenuTestCancel, [this](float dt) { controller.Update(dt); });
            for (int i = 0; i < 8; ++i)
                Step();
        }
        controller.EndMenus();
    }
    /// Presses a direction while the menu button is held; the next menu the cross asked for.
    Menu* PressDirection(std::int32_t button)
    {
        // The direction is down for exactly one frame. If it is disabled, the cross is still the
        // current menu and is what comes back.
        rig.Hold(button);
        Step();
        rig.Let(button);
        return controller.GetCurrentMenu();
    }

    UiRig rig;
    TurnRig floor;
    std::uint32_t exitFlags = 0;
    // Takes the interface from the rig, so the rig has to be declared above it.
    DungeonMenuController controller{rig.ui};
    CCrossMenu* cross = nullptr;
};

const std::vector<std::string> kRoom = {"#######", "#@....#", "#.....#", "#######"};
const std::vector<std::string> kRoomWithPartner = {"#######", "#@.p..#", "#.....#", "#######"};

TEST_F(CrossMenu, ReleasingTheMenuButtonLeavesWithTheCancelSoundInAFewFrames)
{
    Build(kRoomWithPartner);
    OpenHeld();
    rig.Let(kCrossMenuTestMenuButton);
    Step();
    // The controller lets go of the cross in the very frame of the release, while the cross goes
    // on closing by itself for a few more frames.
    EXPECT_EQ(controller.GetCurrentMenu(), nullptr);
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SECancel});
    Step();
    EXPECT_EQ(cross->GetState(), Menu::StateClosing);
    Step();
    Step(); // past 0.05 s since the close began
    EXPECT_EQ(cross->GetState(), Menu::StateClosed);
}

TEST_F(CrossMenu, DownFollowsWhatLiesUnderfoot)
{
    struct Case {
        const char* what;
        std::int32_t category, kind; // -1: nothing lies there
        // Null marks a case in which down has to be disabled.
        Menu* (*next)(DungeonMenuController&);
        std::int32_t argument;
    };
    // Stairs of kind 0 pass 0 and the other kind tried passes 1. Food passes 1 to the inventory,
    // where the up direction passes 0, which tells the item underfoot from the carried ones.
    const Case cases[] = {
        {"stairs of kind 0", Stair, 0, [](DungeonMenuController& c) { return c.GetMenu(MenuStair); }, 0},
        {"other stairs", Stair, 2, [](DungeonMenuController& c) { return c.GetMenu(MenuStair); }, 1},
        {"food", Food, 0, [](DungeonMenuController& c) { return c.GetMenu(MenuInventory); }, 1},
        {"power", Power, 0, nullptr, -1},
        {"nothing", -1, 0, nullptr, -1},
    };
    Build(kRoomWithPartner);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.category >= 0)
            Underfoot(c.category, c.kind);
        else
            floor.map.GetCell(Leader().cell.x, Leader().cell.y)->Occupants[kGameObjItem] = nullptr;
        // Opened only after the cell has been changed, so that the cross meets the new item.
        OpenHeld();
        PressDirection(kCrossMenuTestDown);
        if (c.next) {
            EXPECT_EQ(cross->GetNextMenuArg(), c.argument);
            EXPECT_EQ(cross->GetChosenDirection(), CCrossMenu::Down);
            EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SEConfirm});
            EXPECT_NE(cross->GetState(), Menu::StateOpen);
        } else {
            EXPECT_TRUE(cross->IsDisabled(CCrossMenu::Down));
            EXPECT_EQ(controller.GetCurrentMenu(), cross) << "a disabled direction does nothing";
            EXPECT_TRUE(rig.TakeSounds().empty());
        }
        // Releasing the button closes a cross that is still open after a disabled direction. The
        // 20 frames outlast the closing, so the next case can open it again.
        rig.Let(kCrossMenuTestMenuButton);
        for (int i = 0; i < 20; ++i)
            Step();
        LeaveMenus();
    }
}

TEST_F(CrossMenu, UpOpensTheOwnItemsAndRightTheConfiguration)
{
    Build(kRoomWithPartner);
    OpenHeld();
    PressDirection(kCrossMenuTestUp);
    EXPECT_EQ(cross->GetChosenDirection(), CCrossMenu::Up);
    EXPECT_EQ(cross->GetNextMenuArg(), 0);
    rig.Let(kCrossMenuTestMenuButton);
    for (int i = 0; i < 20; ++i)
        Step();
    LeaveMenus();
    OpenHeld();
    PressDirection(kCrossMenuTestRight);
    EXPECT_EQ(cross->GetChosenDirection(), CCrossMenu::Right);
    // After a choice the cross swells and fades over 0.2 s while the next menu opens.
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_EQ(cross->GetState(), Menu::StateClosing);
    Step();
    Step();
    EXPECT_EQ(cross->GetState(), Menu::StateClosed);
}

TEST_F(CrossMenu, DisableBitsFromTheLeaderAndTheFloor)
{
    struct Case {
        const char* what;
        bool partner, yukkuri;
        std::uint16_t floorFlags;
        // One bit for each disabled direction: no partner gives 0x02 for left, and the condition
        // gives 0x05 for up and down together. The floor's lock uses the same three bits four
        // places higher, 0x07 << 4 = 0x70. No case here sets a bit for right.
        std::uint8_t bits;
    };
    const Case cases[] = {
        {"partner and food", true, false, 0, 0x00},
        {"no partner", false, false, 0, 0x02},
        {"yukkuri greys up and down even over an item", true, true, 0, 0x05},
        {"the floor's story flag locks up, left and down", true, false, 0x80, 0x70},
        {"other floor flags lock nothing", true, false, 0x7F, 0x00},
    };
    Build(kRoomWithPartner);
    // With food underfoot down has something to offer, so the first case can expect no bits at
    // all.
    Underfoot(Food, 0);
    const std::int32_t partners = floor.map.PartnerCount;
    ASSERT_GT(partners, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the count is changed, the partner stays on the floor, so the saved value can simply
        // be put back after the loop.
        floor.map.PartnerCount = c.partner ? partners : 0;
        if (c.yukkuri)
            Leader().AddCondition(Yukkuri, 10);
        else
            Leader().RemoveCondition(Yukkuri);
        // Set before the actor is handed over and the cross opened, so that both see the flags of
        // this case. 0x7F sets the seven bits below 0x80 to show that 0x80 alone locks.
        rig.pump.GetProgressData()->CurrentFloor.FloorFlags = c.floorFlags;
        controller.SetActor(&Leader()); // the floor start
        controller.OpenMenu(MenuCross, 0);
        EXPECT_EQ(cross->GetDisableBits(), c.bits);
        controller.EndMenus();
    }
    floor.map.PartnerCount = partners;
}

TEST_F(CrossMenu, OpeningPlaysItsSoundSelectsTheGuideAndGrowsFromFourFifths)
{
    Build(kRoom);
    controller.OpenMenu(MenuCross, 0);
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{kCrossMenuTestSEOpen});
    EXPECT_EQ(rig.guide.RequestedLine(), 3);

    rig.drawer.ClearRecords();
    // No frame has run since the opening, so this is the very start of the animation: 120 * 0.8 =
    // 96 wide with an alpha of 0.
    cross->Draw();
    const auto draws = rig.SheetDraws();
    ASSERT_EQ(draws.size(), 4u);
    // The up panel, 120 x 120 around (640, 242), at 0.8 and fully transparent.
    EXPECT_NEAR(draws[0].destination.right - draws[0].destination.left, 96, 0.01);
    EXPECT_NEAR((draws[0].destination.left + draws[0].destination.right) / 2, 640, 0.01);
    EXPECT_FLOAT_EQ(draws[0].color[3], 0);
    // No partner: the left panel is grey.
    EXPECT_FLOAT_EQ(draws[1].color[0], 0.5f);
    EXPECT_FLOAT_EQ(draws[0].color[0], 1);
}

} // namespace
