/*
 * Runs the ability panel of an item with simulated buttons and checks its selected slot, move
 * timer, sounds and recorded draws. A test hands a weapon to the panel and activates it, then lets
 * frames pass so that Update can read the buttons and advance the timer. Draws are recognised by
 * their source rectangle on the sheet, and positions are checked from there. Moving needs an
 * active panel, the held multi button and more than one ability.
 */
#include "items/ItemTestTables.h"
#include "support/UiRig.h"

#include "ui/MenuDrawing.h"
#include "ui/menus/ListSelector.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kListSelectorTestUp = 0, kListSelectorTestRight = 1, kListSelectorTestDown = 2, kListSelectorTestLeft = 3, kListSelectorTestMulti = 4;

class ListSelectorTest : public ItemTest {
protected:
    /// A weapon with the abilities (capacity at least their number).
    IItemImpl* Weapon(std::vector<std::int16_t> abilities, std::uint8_t capacity = 0)
    {
        // The leading :: is needed because this method's name hides the item category of the same
        // name.
        return Plain(::Weapon, 0, std::move(abilities), capacity);
    }
    void Step() { rig.Frame([this](float dt) { panel.Update(dt); }); }
    /// Presses a direction with the multi button held; the slot then.
    std::int32_t Move(std::int32_t button)
    {
        // The multi button goes down before the direction, so the frame that sees the new press
        // already finds it held.
        rig.Hold(kListSelectorTestMulti);
        rig.Press(button, [this](float dt) { panel.Update(dt); });
        rig.Let(kListSelectorTestMulti);
        return panel.GetSlot();
    }
    // Exact float comparison works here because the rectangles are given as whole numbers.
    std::vector<Kavra::Testing::RecordedDraw> DrawsOf(const KaRectF& source)
    {
        std::vector<Kavra::Testing::RecordedDraw> out;
        for (const auto& d : rig.SheetDraws())
            if (d.source.left == source.left && d.source.top == source.top && d.source.right == source.right &&
                d.source.bottom == source.bottom)
                out.push_back(d);
        return out;
    }
    void Draw()
    {
        // Without this, draws from earlier frames would be counted too.
        rig.drawer.ClearRecords();
        const float white[4] = {1, 1, 1, 1};
        panel.Draw(white);
    }

    UiRig rig;
    // Has to come after rig, since members are built in the order of their declaration and the
    // panel takes rig.ui.
    ListSelector panel{rig.ui};
};

TEST_F(ListSelectorTest, MovesOnlyWhileActiveWithTheMultiButtonAndTwoAbilities)
{
    panel.SetItem(Weapon({1}));
    panel.SetActive(true);
    EXPECT_EQ(panel.GetSlot(), 0) << "a single ability shows selected";
    EXPECT_EQ(Move(kListSelectorTestRight), 0);
    EXPECT_EQ(Move(kListSelectorTestLeft), 0);
    EXPECT_TRUE(rig.TakeSounds().empty());

    panel.SetItem(Weapon({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    struct Case {
        std::int32_t button, from, to;
    };
    // Rows hold ten slots, so up and down move by 10: 3 goes to 13 and back. Down from 5 would
    // reach 15, past the last ability at 13, so it stays. Left and right wrap around the whole
    // list, from 0 to 13.
    const Case cases[] = {{kListSelectorTestLeft, 0, 13}, {kListSelectorTestRight, 13, 0}, {kListSelectorTestRight, 2, 3}, {kListSelectorTestDown, 3, 13}, {kListSelectorTestUp, 13, 3},
                          {kListSelectorTestDown, 5, 5}, {kListSelectorTestUp, 11, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << " from " << c.from);
        // Right wraps at the end, so repeating it reaches any slot. The sounds made on the way are
        // dropped afterwards.
        while (panel.GetSlot() != c.from)
            Move(kListSelectorTestRight);
        rig.TakeSounds();
        EXPECT_EQ(Move(c.button), c.to);
        EXPECT_EQ(rig.TakeSounds().size(), c.from == c.to ? 0u : 1u);
    }

    // Without the multi button, or while inactive, nothing moves.
    rig.Press(kListSelectorTestRight, [this](float dt) { panel.Update(dt); });
    EXPECT_EQ(panel.GetSlot(), 1);
    panel.SetActive(false);
    EXPECT_EQ(Move(kListSelectorTestRight), 1);
}

TEST_F(ListSelectorTest, AMoveRestartsTheTimerThatGrowsToItsRest)
{
    panel.SetItem(Weapon({0, 1}));
    panel.SetActive(true);
    EXPECT_FLOAT_EQ(panel.GetTimer(), ListSelector::kMoveSeconds);
    rig.Hold(kListSelectorTestMulti);
    rig.Hold(kListSelectorTestRight);
    Step();
    Step();
    // The first frame moves and sets the timer to zero, the second adds one frame. Holding the
    // direction on does not restart it.
    EXPECT_FLOAT_EQ(panel.GetTimer(), UiRig::kFrame);
    rig.Let(kListSelectorTestRight);
    // These frames take the timer beyond its limit, where it must stop at exactly kMoveSeconds.
    for (int i = 0; i < 6; ++i)
        Step();
    EXPECT_FLOAT_EQ(panel.GetTimer(), ListSelector::kMoveSeconds);
}

TEST_F(ListSelectorTest, DrawsTheSlotsMarksAndThePropertiesOfTheSelectedAbility)
{
    // Ability 16 fits shields (property 0x02); the slot after the two abilities is empty.
    panel.SetItem(Weapon({0, 16}, 3));
    panel.SetActive(true);
    Move(kListSelectorTestRight);
    for (int i = 0; i < 4; ++i)
        Step(); // the selection grows to its rest
    Draw();
    const auto filled = DrawsOf({0, 0, 32, 32});
    ASSERT_EQ(filled.size(), 2u);
    EXPECT_FLOAT_EQ(filled[0].destination.left, 825);
    EXPECT_FLOAT_EQ(filled[0].destination.top, 130);
    // Slots are 32 wide and 42 apart, starting at 825, so slot 1 spans 867 to 899 with its centre
    // at 883. Scaling works from that centre: half the width, 16, times 1.3.
    EXPECT_FLOAT_EQ(filled[1].destination.left, 883 - 16 * 1.3f) << "the selected slot at rest is scaled by 1.3";
    EXPECT_NEAR(filled[1].destination.right - filled[1].destination.left, 32 * 1.3f, 1e-3);
    const auto empty = DrawsOf({32, 0, 64, 32});
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_FLOAT_EQ(empty[0].destination.left, 909);

    const auto yes = DrawsOf({0, 32, 22, 54});
    ASSERT_EQ(yes.size(), 1u);
    EXPECT_FLOAT_EQ(yes[0].destination.left, 949);
    // One mark of the other kind was found and four of this one, so five properties are drawn and
    // one applies to ability 16.
    EXPECT_EQ(DrawsOf({22, 32, 44, 54}).size(), 4u);
    EXPECT_EQ(DrawsOf({64, 128, 96, 160}).size(), 1u) << "the key picture while active";

    std::vector<std::string> texts;
    for (const auto& t : rig.Texts())
        texts.push_back(t.text);
    EXPECT_EQ(texts.size(), 2u + 1u + 2u) << "two marks, the label, the reading and the description";

    // Unidentified: the window alone.
    IItemImpl* unknown = Weapon({0, 16}, 3);
    // The status is set before SetItem, and the abilities must then stay hidden although the item
    // has them.
    unknown->SetStatus(kItemUnidentified);
    panel.SetItem(unknown);
    Draw();
    EXPECT_TRUE(DrawsOf({0, 0, 32, 32}).empty());
    EXPECT_TRUE(rig.Texts().empty());
}

} // namespace
