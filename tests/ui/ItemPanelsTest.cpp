/*
 * Draws item panels at a fixed origin and checks the recorded sprites and texts: status icons,
 * name colours, level marks, the storage count and the detail panel's frame. Items are made from
 * the loaded equipment tables, given a level and status, and drawn with a half-transparent white.
 * Sprites are found by their source corner on the sheet, and their places are compared relative to
 * the panel's origin.
 */
#include "items/ItemTestTables.h"
#include "support/UiRig.h"

#include "items/kinds/CRankedItemImpl.h"
#include "ui/ItemPanels.h"

#include <gtest/gtest.h>

namespace {

constexpr float kX = 10, kY = 100;
// The half alpha lets a check tell whether a part was drawn with the colour passed in.
constexpr float kHalf[4] = {1, 1, 1, 0.5f};

class ItemPanels : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        LoadEquipmentTables();
    }
    CRankedItemImpl* Weapon(std::int32_t kind, std::int32_t levels)
    {
        // The global qualifier is needed because this method's name hides the item category.
        auto* weapon = dynamic_cast<CRankedItemImpl*>(Make(::Weapon, kind));
        EXPECT_NE(weapon, nullptr);
        weapon->AddLevel(levels);
        return weapon;
    }
    void Draw(const IItemImpl* item)
    {
        rig.drawer.ClearRecords();
        DrawItemPanel(rig.ui, item, nullptr, kX, kY, kHalf);
    }
    /// The sheet draws whose source starts at (left, top).
    std::vector<Kavra::Testing::RecordedDraw> From(float left, float top)
    {
        std::vector<Kavra::Testing::RecordedDraw> out;
        for (const auto& d : rig.SheetDraws())
            if (d.source.left == left && d.source.top == top)
                out.push_back(d);
        return out;
    }
    std::array<float, 4> NameColour()
    {
        // The name is the first text drawn. Without any text the failure is noted and a zero
        // colour returned, so nothing is read from an empty list.
        const auto texts = rig.Texts();
        EXPECT_FALSE(texts.empty());
        return texts.empty() ? std::array<float, 4>{} : texts[0].colour;
    }

    UiRig rig;
};

TEST_F(ItemPanels, FrozenShowsItsIconAndLightBlueNameFirst)
{
    CRankedItemImpl* weapon = Weapon(1, 12);
    // Both statuses are set to show that frozen decides the name's colour over cursed.
    weapon->SetStatus(kItemFrozen | kItemCursed);
    Draw(weapon);
    const auto icon = From(956, 760);
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_FLOAT_EQ(icon[0].source.right, 1008);
    EXPECT_FLOAT_EQ(icon[0].source.bottom, 812);
    EXPECT_FLOAT_EQ(icon[0].destination.left, kX + 25);
    EXPECT_FLOAT_EQ(icon[0].destination.bottom, kY + 53);
    EXPECT_FLOAT_EQ(icon[0].color[3], 0.5f) << "tinted by the colour argument";
    const auto name = NameColour();
    EXPECT_FLOAT_EQ(name[0], 0.24705884f);
    EXPECT_FLOAT_EQ(name[1], 0.6431373f);
    EXPECT_FLOAT_EQ(name[2], 0.9686275f);
    EXPECT_FLOAT_EQ(name[3], 0.5f);
}

TEST_F(ItemPanels, AnUnidentifiedCursedItemHidesItsMarksAndLevel)
{
    CRankedItemImpl* weapon = Weapon(1, 12);
    weapon->SetStatus(kItemUnidentified | kItemCursed);
    Draw(weapon);
    EXPECT_TRUE(From(112, 0).empty()) << "no curse mark";
    EXPECT_TRUE(From(64, 24).empty()) << "no plus mark";
    // For level 12 the 1 would come from 791 + 12 in the level digit strip.
    EXPECT_TRUE(From(791 + 12, 320).empty()) << "no level digits";
    const auto name = NameColour();
    EXPECT_FLOAT_EQ(name[0], 1);
    EXPECT_FLOAT_EQ(name[1], 0.93725497f);
    EXPECT_FLOAT_EQ(name[2], 0.5803922f);

    // Lifting one status on the same item brings out the curse mark and the red name, so both were
    // merely held back before.
    weapon->ClearStatus(kItemUnidentified);
    Draw(weapon);
    ASSERT_EQ(From(112, 0).size(), 1u);
    EXPECT_FLOAT_EQ(From(112, 0)[0].destination.top, kY + 25);
    EXPECT_FLOAT_EQ(NameColour()[1], 0.5568628f) << "cursed red once known";
}

TEST_F(ItemPanels, LevelMarksByGrowthAndLevel)
{
    struct Case {
        std::int32_t kind, levels;
        float plusLeft; // -1: no plus mark
        bool grown;
        std::int32_t digits;
    };
    // A second digit moves the plus mark 6 pixels left, from 40 to 34. The last weapon is fully
    // grown after one level and shows neither plus nor digits.
    const Case cases[] = {
        {1, 0, -1, false, 0}, // level 0 shows nothing
        {1, 5, 40, false, 1}, {1, 12, 34, false, 2},
        {3, 1, -1, true, 0}, // fully grown: only the growth-complete mark
    };
    for (const Case& c : cases) {
        Draw(Weapon(c.kind, c.levels));
        const auto plus = From(64, 24);
        ASSERT_EQ(plus.size(), c.plusLeft < 0 ? 0u : 1u) << c.levels;
        if (c.plusLeft >= 0) {
            EXPECT_FLOAT_EQ(plus[0].destination.left, kX + c.plusLeft);
        }
        const auto grown = From(78, 24);
        ASSERT_EQ(grown.size(), c.grown ? 1u : 0u);
        if (c.grown) {
            EXPECT_FLOAT_EQ(grown[0].destination.left, kX + 33);
            EXPECT_FLOAT_EQ(grown[0].destination.right, kX + 69);
        }
        std::size_t digits = 0;
        // Level digits lie on row 320 from x 791 onward, 12 pixels apart.
        for (const auto& d : rig.SheetDraws())
            digits += d.source.top == 320 && d.source.left >= 791 ? 1 : 0;
        EXPECT_EQ(digits, static_cast<std::size_t>(c.digits)) << c.levels;
    }
    Draw(Weapon(1, 12));
    // The units digit of 12 is the 2, at 791 + 24 = 815.
    const auto units = From(791 + 24, 320);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_FLOAT_EQ(units[0].destination.left, kX + 62);
}

TEST_F(ItemPanels, NothingForANullItemAndTheStorageCountAfterThePanel)
{
    Draw(nullptr);
    EXPECT_TRUE(rig.drawer.draws.empty());
    rig.drawer.ClearRecords();
    // A level 0 weapon has no level marks, so the count stands alone. Of 345 the units digit 5 is
    // looked up, at 802 + 75 = 877 in the panel digit strip.
    DrawStorageItemPanel(rig.ui, Weapon(1, 0), nullptr, 345, kX, kY, kHalf);
    const auto plate = From(911, 320);
    ASSERT_EQ(plate.size(), 1u);
    EXPECT_FLOAT_EQ(plate[0].destination.left, kX + 446);
    const auto units = From(802 + 5 * 15, 114);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_FLOAT_EQ(units[0].destination.left, kX + 504);
}

TEST_F(ItemPanels, DetailPanelFramesWithTheTintAndNoCentre)
{
    ItemDetailPanel panel;
    panel.item = Weapon(1, 3);
    // Changes just the red part, which makes the tinted pieces recognisable.
    panel.tint[0] = 0.25f;
    rig.drawer.ClearRecords();
    DrawItemDetails(rig.ui, panel, kHalf);
    const auto draws = rig.SheetDraws();
    ASSERT_GE(draws.size(), 17u);
    // The first nine draws cover the panel from (800, 432) to (1261, 700), the first holding its
    // top left corner and the ninth its bottom right.
    EXPECT_FLOAT_EQ(draws[0].destination.left, 800);
    EXPECT_FLOAT_EQ(draws[0].destination.top, 432);
    EXPECT_FLOAT_EQ(draws[8].destination.right, 1261);
    EXPECT_FLOAT_EQ(draws[8].destination.bottom, 700);
    // The next eight are the frame, one fewer than nine as the centre is left out. They take their
    // red from the tint and their alpha from the colour argument.
    for (int i = 9; i < 17; ++i) {
        EXPECT_FLOAT_EQ(draws[static_cast<std::size_t>(i)].color[0], 0.25f);
        EXPECT_FLOAT_EQ(draws[static_cast<std::size_t>(i)].color[3], 0.5f);
    }
    EXPECT_FALSE(From(256, 182).empty()) << "the weapon's stat strip";
}

} // namespace
