/*
 * Runs the dispenser menu frame by frame through a DungeonMenuController and checks which orbs it
 * offers, what a purchase does, when it refuses, and what it remembers. The fixture first puts the
 * ability table and a storage manager in place, then creates the menus. Tests set game flags and
 * the purse in the rig's progress data, open the menu, press buttons, and read the result back
 * from the menu, the storage, the drawn texts and the sounds. Flags are set while the menu is
 * closed, because its list is checked after the next opening.
 */
#include "items/ItemTestTables.h"
#include "support/UiRig.h"

#include "app/GameProgressData.h"
#include "game/actions/CActionManager.h"
#include "items/StorageItemManager.h"
#include "ui/DungeonMenuController.h"
#include "ui/menus/CDispenserMenu.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Button numbers as the rig's Press, Hold and Let take them.
constexpr std::int32_t kDispenserMenuTestDown = 2, kDispenserMenuTestMenuButton = 4, kDispenserMenuTestConfirm = 5, kDispenserMenuTestCancel = 6, kNextPage = 9;

// Every ability fits amulets and costs ten times its id; the partner groups carry their page
// flags: basic 99-113, ability 114-159, unique 160-175, spell card 176-187.
const char* const kDispenserAbilities = R"(
Desc = {}
for id = 0, 202 do
  local flags = 4
  if id >= 99 and id <= 113 then flags = 4 + 32
  elseif id >= 114 and id <= 159 then flags = 4 + 64
  elseif id >= 160 and id <= 175 then flags = 4 + 128
  elseif id >= 176 and id <= 187 then flags = 4 + 256 end
  Desc[id + 1] = { {10 * id, 5 * id}, {}, 0, flags }
end
)";

class Dispenser : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        LoadEquipmentTables();
        // The prices used below come from this table: id 99 gives {990, 495}, stored at Desc[100]
        // because Lua counts from 1. The orb of kind 99 therefore costs 990.
        ASSERT_TRUE(RunDescChunk(kAbilityChunk, kDispenserAbilities));
        // The factory has to be in place before CreateStorageItemManager, and the pointer is
        // fetched only after that call.
        StorageItemManagers::SetFactory([] { return std::unique_ptr<ItemStorageBase>(std::make_unique<StorageItemManager>()); });
        CreateStorageItemManager();
        storage = ItemStorage();
        controller.CreateMenus(actions);
        // The cast gives null if the slot is empty or holds another kind of menu, and the
        // assertion then stops the setup.
        dispenser = dynamic_cast<CDispenserMenu*>(controller.GetMenu(MenuDispenser));
        ASSERT_NE(dispenser, nullptr);
        controller.SetActor(nullptr);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the menu, the storage manager, the factory, then
        // the base fixture. The factory outlives the fixture object, so it is emptied for the
        // tests that follow.
        controller.SetMenu(MenuDispenser, nullptr);
        DeleteStorageItemManager();
        StorageItemManagers::SetFactory({});
        ItemTest::TearDown();
    }
    GameProgressData& Progress() { return *rig.pump.GetProgressData(); }
    // One bit per flag, eight to a byte: flag 12 is bit 4 of byte 1, so GameFlags[1] gains 0x10.
    // Flags already set stay set.
    void SetFlag(std::int32_t flag) { Progress().GameFlags[flag / 8] |= static_cast<std::uint8_t>(1u << (flag % 8)); }
    /// Whether the dispenser draws a text (kana come back as '#').
    bool Drawn(const std::string& text)
    {
        // Old records are dropped so that a text drawn by an earlier frame cannot match.
        rig.drawer.ClearRecords();
        dispenser->Draw();
        const auto texts = rig.Texts();
        return std::any_of(texts.begin(), texts.end(), [&](const UiRig::Text& t) { return t.text == text; });
    }
    void Step() { rig.Frame([this](float dt) { controller.Update(dt); }); }
    void Press(std::int32_t button) { rig.Press(button, [this](float dt) { controller.Update(dt); }); }
    void Open()
    {
        controller.OpenMenu(MenuDispenser, 0);
        // Eight frames let the menu finish opening. The sounds made on the way are thrown away, so
        // a test hears only its own presses.
        for (int i = 0; i < 8; ++i)
            Step();
        rig.TakeSounds();
    }
    void Leave()
    {
        // Works from the plain list only: while the purchase question is up, cancel goes back to
        // browsing and the menu stays current.
        Press(kDispenserMenuTestCancel);
        EXPECT_EQ(controller.GetCurrentMenu(), nullptr);
        for (int i = 0; i < 10; ++i)
            Step();
        controller.EndMenus();
    }
    std::vector<std::int32_t> ListedKinds() const
    {
        std::vector<std::int32_t> kinds;
        for (const IItemImpl* orb : dispenser->PageList())
            kinds.push_back(orb->GetKind());
        return kinds;
    }
    std::int32_t StoredOrbs(std::int32_t kind) const
    {
        // Adds up the counts of all matching stacks, so one stack of two and two stacks of one
        // both give 2. The number of stacks needs its own check.
        std::int32_t count = 0;
        for (const StorageDatum& stack : storage->Stacks())
            if (stack.item->GetCategory() == Orb && stack.item->GetKind() == kind)
                count += stack.count;
        return count;
    }
    /// Confirm on the selected orb, then on the buy command.
    void Buy()
    {
        // Ends at the question or at a refusal, with nothing paid yet; accepting the question
        // takes a third confirm.
        Press(kDispenserMenuTestConfirm);
        // A failed assertion returns from this helper alone, and the calling test goes on.
        ASSERT_TRUE(dispenser->IsPopupOpen());
        Press(kDispenserMenuTestConfirm);
    }

    // Stands before the controller, whose initializer takes rig.ui: members are built in the order
    // they are declared.
    UiRig rig;
    CActionManager actions;
    DungeonMenuController controller{rig.ui};
    StorageItemManager* storage = nullptr;
    CDispenserMenu* dispenser = nullptr;
};

TEST_F(Dispenser, OnlyOrbsWithASetPositiveFlagAreListedAndEachPageKeepsItsKind)
{
    SetFlag(12);
    Open();
    // The stock covers kinds 99 to 202, which is 104 orbs, whatever the flags are; the flags
    // decide what the page list shows.
    ASSERT_EQ(dispenser->Stock().size(), 104u);
    for (const std::int32_t kind : ListedKinds())
        EXPECT_EQ(DispenserUnlockFlags[static_cast<std::size_t>(kind - 99)], 12) << kind;
    EXPECT_EQ(ListedKinds().front(), 99);
    Leave();

    // Every flag set: still never an orb marked -1.
    std::fill(std::begin(Progress().GameFlags), std::end(Progress().GameFlags), 0xFF);
    Open();
    const auto all = ListedKinds();
    // With every flag set, 17 of the 104 stay hidden and 87 are listed. Six of the hidden kinds
    // are named below.
    EXPECT_EQ(all.size(), 104u - 17u);
    for (const std::int32_t never : {141, 154, 188, 189, 190, 202})
        EXPECT_EQ(std::count(all.begin(), all.end(), never), 0) << never;

    // Pages 1, 2 and 3 in turn. Page 3 holds the unique group, 160 to 175, hence 16 orbs.
    for (int i = 0; i < 3; ++i)
        Press(kNextPage);
    ASSERT_EQ(dispenser->GetPage(), 3);
    const auto unique = ListedKinds();
    ASSERT_EQ(unique.size(), 16u);
    EXPECT_EQ(unique.front(), 160);
    EXPECT_EQ(unique.back(), 175);
    // Page 4, then back to 0: there are five pages.
    Press(kNextPage);
    Press(kNextPage);
    EXPECT_EQ(dispenser->GetPage(), 0) << "wraps";
}

// Before any orb is offered the list says there is nothing, as the inventory's does.
TEST_F(Dispenser, AnEmptyListSaysSo)
{
    // The '#' characters hide which text was drawn, so the position is compared too, to tell this
    // line from other texts of eight characters.
    const auto saysEmpty = [this] {
        rig.drawer.ClearRecords();
        dispenser->Draw();
        // The test font draws every full-width character as '#' and no space: "なにも ありません".
        const auto texts = rig.Texts();
        return std::any_of(texts.begin(), texts.end(),
                           [](const UiRig::Text& t) { return t.text == "########" && t.x == 125 && t.y == 257; });
    };
    Open();
    ASSERT_TRUE(dispenser->PageList().empty());
    EXPECT_TRUE(saysEmpty());
    Leave();
    SetFlag(12);
    Open();
    ASSERT_FALSE(dispenser->PageList().empty());
    EXPECT_FALSE(saysEmpty());
}

TEST_F(Dispenser, APurchaseChargesExactlyThePriceAndStoresOneOrb)
{
    SetFlag(12);
    Progress().Purse = 5000;
    Open();
    ASSERT_EQ(dispenser->Selected()->GetKind(), 99);
    Buy();
    EXPECT_EQ(dispenser->GetResult(), CDispenserMenu::Confirm);
    // Drops the sounds of the two presses in Buy, leaving those of the accepting press.
    rig.TakeSounds();
    Press(kDispenserMenuTestConfirm);
    EXPECT_EQ(rig.TakeSounds(), (std::vector<std::int32_t>{SEConfirm, CDispenserMenu::kSEMoneyMoved}));
    EXPECT_EQ(Progress().Purse, 5000 - 990);
    EXPECT_EQ(StoredOrbs(99), 1);
    EXPECT_EQ(dispenser->GetResult(), CDispenserMenu::Browse);
    Buy();
    Press(kDispenserMenuTestConfirm);
    EXPECT_EQ(StoredOrbs(99), 2);
    // The count of two alone would also fit two separate stacks.
    EXPECT_EQ(storage->CountStacks(), 1) << "onto the same stack";
    EXPECT_EQ(Progress().Purse, 5000 - 2 * 990);

    // Cancelling the question buys nothing.
    Buy();
    Press(kDispenserMenuTestCancel);
    EXPECT_EQ(dispenser->GetResult(), CDispenserMenu::Browse);
    EXPECT_EQ(StoredOrbs(99), 2);
}

TEST_F(Dispenser, ShortMoneyOrFullStorageIsRefusedBeforeAnythingMoves)
{
    SetFlag(12);
    // One short of the 990 the first orb costs, the closest purse that must be refused.
    Progress().Purse = 989;
    Open();
    Buy();
    EXPECT_EQ(dispenser->GetResult(), CDispenserMenu::Failure);
    EXPECT_EQ(dispenser->GetRefusal(), CDispenserMenu::TooExpensive);
    // Only the number of characters survives in the test font: eight for this refusal, fifteen for
    // the full storage below.
    EXPECT_TRUE(Drawn(std::string(8, '#'))) << "お金が足りません";
    Press(kDispenserMenuTestConfirm);
    EXPECT_EQ(dispenser->GetResult(), CDispenserMenu::Browse);
    EXPECT_EQ(Progress().Purse, 989);
    EXPECT_EQ(StoredOrbs(99), 0);

    // Changed while the menu is open: the next attempt must use the new purse, so that the full
    // storage is the one reason left to refuse.
    Progress().Purse = 100000;
    FillStorage(*storage);
    Buy();
    EXPECT_EQ(dispenser->GetResult(), CDispenserMenu::Failure);
    EXPECT_EQ(dispenser->GetRefusal(), CDispenserMenu::StorageFull);
    EXPECT_TRUE(Drawn(std::string(15, '#'))) << "所持できる限界数を超えています";
    EXPECT_EQ(Progress().Purse, 100000);
    EXPECT_EQ(StoredOrbs(99), 0);
}

TEST_F(Dispenser, CursorMemoryReopensOnTheLastPageAndRow)
{
    // All flags are set so that page 2 has enough rows for the cursor to reach row 5.
    std::fill(std::begin(Progress().GameFlags), std::end(Progress().GameFlags), 0xFF);
    rig.pump.GetSetting().RemindSelect = true;
    Open();
    Press(kNextPage);
    Press(kNextPage);
    for (int i = 0; i < 5; ++i)
        Press(kDispenserMenuTestDown);
    ASSERT_EQ(dispenser->GetCursor(), 5);
    Leave();
    Open();
    EXPECT_EQ(dispenser->GetPage(), 2);
    EXPECT_EQ(dispenser->GetCursor(), 5);
    Leave();

    rig.pump.GetSetting().RemindSelect = false;
    Open();
    EXPECT_EQ(dispenser->GetPage(), 0);
    EXPECT_EQ(dispenser->GetCursor(), 0);
}

TEST_F(Dispenser, TheAbilityPanelFollowsTheCursorAndHoldingTheMenuButtonKeepsTheListStill)
{
    std::fill(std::begin(Progress().GameFlags), std::end(Progress().GameFlags), 0xFF);
    Progress().Purse = 100000;
    Open();
    // A reference, not a copy, so the later checks see the panel as it is after each press.
    const ListSelector& panel = dispenser->AbilityPanel();
    EXPECT_EQ(panel.GetItem(), dispenser->Selected());
    EXPECT_TRUE(panel.IsActive());

    rig.Hold(kDispenserMenuTestMenuButton);
    Press(kDispenserMenuTestDown);
    Press(kNextPage);
    rig.Let(kDispenserMenuTestMenuButton);
    EXPECT_EQ(dispenser->GetCursor(), 0) << "held: the directions belong to the panel";
    EXPECT_EQ(dispenser->GetPage(), 0);
    // The ignored presses are silent as well; Open had already emptied the sound list.
    EXPECT_TRUE(rig.TakeSounds().empty());

    Press(kDispenserMenuTestDown);
    ASSERT_EQ(dispenser->GetCursor(), 1);
    EXPECT_EQ(panel.GetItem(), dispenser->Selected());
    Press(kNextPage);
    EXPECT_EQ(panel.GetItem(), dispenser->PageList().front()) << "a new page shows its first orb";

    // Drawn beside the list, at the panel's place.
    rig.drawer.ClearRecords();
    dispenser->Draw();
    const auto draws = rig.SheetDraws();
    EXPECT_TRUE(std::any_of(draws.begin(), draws.end(), [](const auto& d) {
        return d.destination.left == 800 && d.destination.top == 120;
    }));

    // Over the question the panel rests; a floor start leaves it nothing to show.
    Buy();
    ASSERT_EQ(dispenser->GetResult(), CDispenserMenu::Confirm);
    // The panel is checked one frame after the question has appeared.
    Step();
    EXPECT_FALSE(panel.IsActive());
    // The first cancel closes the question; Leave then presses it again to close the menu.
    Press(kDispenserMenuTestCancel);
    Leave();
    controller.SetActor(nullptr);
    EXPECT_EQ(panel.GetItem(), nullptr);
}

} // namespace
