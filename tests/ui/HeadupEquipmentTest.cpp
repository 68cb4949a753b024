/*
 * Equips a real weapon and shield on an actor and checks the attack and defence digits the head-up
 * display draws from them. The display gets the actor without a map, and digits are found by
 * screen position.
 */
#include "items/ItemTestTables.h"
#include "support/UiRig.h"

#include "ui/HeadupDisplay.h"

#include <gtest/gtest.h>

namespace {

// The attack and defence numbers of the head-up display over a partner's real equipment.
class HudEquipment : public ItemActorTest {
protected:
    // The base set-up comes first, as the display is then given its actor.
    void SetUp() override
    {
        ItemActorTest::SetUp();
        LoadEquipmentTables();
        hud.SetFloor(nullptr, actor);
    }
    std::vector<Kavra::Testing::RecordedDraw> DigitsAt(float x, float y)
    {
        std::vector<Kavra::Testing::RecordedDraw> out;
        // Source row 114 holds the digits, which leaves out anything else drawn at the same spot.
        for (const auto& d : rig.SheetDraws())
            if (d.destination.left == x && d.destination.top == y && d.source.top == 114)
                out.push_back(d);
        return out;
    }

    UiRig rig;
    HeadupDisplay hud{rig.ui};
};

TEST_F(HudEquipment, ANegativeAttackShowsItsSizeInPink)
{
    IItemImpl* sword = Carried(Weapon, {});
    sword->Equip();
    ASSERT_TRUE(sword->SetCorrection(-2));
    IItemImpl* shield = Carried(Shield, {});
    shield->Equip();
    ASSERT_TRUE(shield->SetCorrection(3));
    rig.drawer.ClearRecords();
    hud.Draw();

    const auto attack = DigitsAt(375, 59);
    ASSERT_EQ(attack.size(), 1u);
    // A total of -2 picks digit 2, at 802 + 30 = 832; the colour carries the sign.
    EXPECT_FLOAT_EQ(attack[0].source.left, 802 + 2 * 15) << "the absolute value";
    EXPECT_FLOAT_EQ(attack[0].color[0], 1);
    EXPECT_FLOAT_EQ(attack[0].color[1], 0.50980395f);
    EXPECT_FLOAT_EQ(attack[0].color[2], 0.54901963f);
    const auto defence = DigitsAt(375, 89);
    ASSERT_EQ(defence.size(), 1u);
    EXPECT_FLOAT_EQ(defence[0].source.left, 802 + 3 * 15);
    EXPECT_FLOAT_EQ(defence[0].color[1], 1) << "white";
}

} // namespace
