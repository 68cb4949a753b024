/*
 * Tests the cash box menu, where the player deposits money, withdraws it or, when in debt,
 * declares bankruptcy. Input goes through the menu controller, and the box changes the rig's
 * progress data, which the tests set beforehand and read back. Opening leads to a list of answers,
 * and a decided answer flashes before its view appears, so the helpers wait it out. The texts and
 * plates the box draws are checked from the recorded draw calls.
 */
#include "items/ItemTestTables.h"
#include "support/UiRig.h"

#include "adventure/ChoiceBox.h"
#include "app/GameProgressData.h"
#include "game/actions/CActionManager.h"
#include "items/StorageItemManager.h"
#include "ui/DungeonMenuController.h"
#include "ui/HeadupDisplay.h"
#include "ui/menus/CashBoxMenu.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr std::int32_t kCashBoxMenuTestUp = 0, kCashBoxMenuTestRight = 1, kCashBoxMenuTestDown = 2, kCashBoxMenuTestLeft = 3, kCashBoxMenuTestConfirm = 5, kCashBoxMenuTestCancel = 6;
constexpr std::int32_t kMax = GameProgressData::kMaxMoney;

class CashBox : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        StorageItemManagers::SetFactory([] { return std::unique_ptr<ItemStorageBase>(std::make_unique<StorageItemManager>()); });
        CreateStorageItemManager();
        // The display is bound because the box hides it while open and shows it again on leaving.
        controller.Bind(nullptr, &exitFlags, &hud);
        controller.CreateMenus(actions);
        box = dynamic_cast<CashBoxMenu*>(controller.GetMenu(MenuCashBox));
        ASSERT_NE(box, nullptr);
        rig.pump.GetSetting().HelpShowing = true;
    }
    void TearDown() override
    {
        DeleteStorageItemManager();
        StorageItemManagers::SetFactory({});
        ItemTest::TearDown();
    }
    // Gives the live data and not a copy, so a test's assignments are what the box reads.
    GameProgressData& Progress() { return *rig.pump.GetProgressData(); }
    /// Whether the box draws a text (kana come back as '#').
    bool Drawn(const std::string& text)
    {
        // Earlier draws are dropped first, so only what this one call draws can match.
        rig.drawer.ClearRecords();
        box->Draw();
        const auto texts = rig.Texts();
        return std::any_of(texts.begin(), texts.end(), [&](const UiRig::Text& t) { return t.text == text; });
    }
    /// The answers drawn by the choice box (four full-width characters each), as rows of its
    /// column of plates (116 pixels apart), with whether each is drawn lit (white, not dimmed).
    std::vector<std::pair<int, bool>> Answers()
    {
        rig.drawer.ClearRecords();
        box->Draw();
        const float first = ChoiceBox::FirstRow(box->Choices().count);
        std::vector<std::pair<int, bool>> rows;
        for (const UiRig::Text& t : rig.Texts())
            if (t.text == "####" && t.y > first && t.y < first + 116 * 4)
                rows.push_back({static_cast<int>((t.y - first) / 116), t.colour[0] == 1.0f});
        return rows;
    }
    std::vector<int> AnswerRows()
    {
        std::vector<int> rows;
        for (const auto& [row, lit] : Answers())
            rows.push_back(row);
        return rows;
    }
    /// The answer drawn lit (the selected one); -1 when none is.
    int BarRow()
    {
        for (const auto& [row, lit] : Answers())
            if (lit)
                return row;
        return -1;
    }
    /// The destination heights of the plate pieces drawn from the box's plate (or, `flash`, its
    /// lit plate) pictures of the window atlas.
    std::vector<float> PlateHeights(bool flash)
    {
        rig.drawer.ClearRecords();
        box->Draw();
        // The two plate pictures are told apart by where they lie in the atlas. The top edge and
        // the left and right limits belong together and have to change with the picture.
        const float sourceTop = flash ? 182 : 0;
        std::vector<float> heights;
        for (const auto& draw : rig.SheetDraws())
            if (draw.source.top == sourceTop && draw.source.left >= (flash ? 462 : 148) &&
                draw.source.right <= (flash ? 504 : 236))
                heights.push_back(draw.destination.bottom - draw.destination.top);
        return heights;
    }
    void Step() { rig.Frame([this](float dt) { controller.Update(dt); }); }
    void Press(std::int32_t button) { rig.Press(button, [this](float dt) { controller.Update(dt); }); }
    void Open()
    {
        controller.OpenMenu(MenuCashBox, 0);
        for (int i = 0; i < 8; ++i)
            Step();
        rig.TakeSounds();
    }
    /// Moves to an answer, decides it and waits out its flash.
    void Answer(std::int32_t index)
    {
        // The cursor starts at answer 0 when the box opens, so pressing down index times reaches
        // the wanted one. Call it only right after Open.
        for (std::int32_t i = 0; i < index; ++i)
            Press(kCashBoxMenuTestDown);
        Press(kCashBoxMenuTestConfirm);
        // Sixty frames are a second, longer than the 0.9 s a decided answer takes to count.
        for (int i = 0; i < 60; ++i)
            Step();
        rig.TakeSounds();
    }

    UiRig rig;
    CActionManager actions;
    HeadupDisplay hud{rig.ui};
    std::uint32_t exitFlags = 0;
    DungeonMenuController controller{rig.ui};
    CashBoxMenu* box = nullptr;
};

TEST_F(CashBox, TheAnswersOfferBankruptcyOnlyInDebtAndTheDisplayHidesWhileOpen)
{
    // Both cases share one fixture, so each pass has to close the menu fully before the next one
    // opens it. The smallest debt, 1, is already enough for the third answer.
    for (const std::int32_t debt : {0, 1}) {
        Progress().CarriedDebt = debt;
        Open();
        EXPECT_EQ(box->Choices().count, debt > 0 ? 3 : 2);
        EXPECT_TRUE(hud.IsHidden());
        EXPECT_EQ(rig.guide.RequestedLine(), 10);
        EXPECT_EQ(AnswerRows(), (debt > 0 ? std::vector<int>{0, 1, 2} : std::vector<int>{0, 1}));
        EXPECT_EQ(BarRow(), 0);
        // Up from answer 0 gives 2 with three answers and 1 with two.
        Press(kCashBoxMenuTestUp); // wraps to the last answer
        EXPECT_EQ(box->Choices().cursor, debt > 0 ? 2 : 1);
        EXPECT_EQ(BarRow(), box->Choices().cursor) << "the highlighted bar follows the answer";
        EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SECursor});
        Press(kCashBoxMenuTestCancel);
        EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SECancel});
        EXPECT_EQ(controller.GetCurrentMenu(), nullptr);
        EXPECT_FALSE(hud.IsHidden());
        for (int i = 0; i < 10; ++i)
            Step();
        controller.EndMenus();
    }
}

TEST_F(CashBox, TheSelectedAnswerPulsesAndADecidedOneFlashesUntilItCounts)
{
    Open();
    // Undecided, the selected plate swells and shrinks within each second.
    std::vector<float> sizes;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        const std::vector<float> heights = PlateHeights(false);
        ASSERT_FALSE(heights.empty());
        // The selected plate is not singled out. The tallest piece of each frame is kept, and its
        // height must vary by more than 2 pixels over the sixty frames.
        sizes.push_back(*std::max_element(heights.begin(), heights.end()));
    }
    EXPECT_GT(*std::max_element(sizes.begin(), sizes.end()) - *std::min_element(sizes.begin(), sizes.end()), 2.0f)
        << "the selected plate pulses";
    EXPECT_TRUE(PlateHeights(true).empty()) << "no flash before an answer is decided";

    Press(kCashBoxMenuTestConfirm);
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SEAnswerDecided});
    EXPECT_FALSE(PlateHeights(true).empty()) << "the decided answer flashes";
    // Forty-five frames are 0.75 s, after the flash has ended but before the answer counts. Both
    // checks below depend on lying between these two times.
    for (int frame = 0; frame < 45; ++frame)
        Step();
    EXPECT_TRUE(PlateHeights(true).empty()) << "the flash is over after half a second";
    EXPECT_EQ(box->GetView(), 0) << "the answer counts only after 0.9 s";
}

TEST_F(CashBox, ADepositStopsAtTheBankCapAndKeepsTheRestChosen)
{
    Progress().Purse = 1000;
    // This leaves room for 499 below the cap of 999,999,999. A deposit of 1000 therefore moves
    // 499, and 501 stay in the purse.
    Progress().Bank = 999'999'500;
    Open();
    Answer(0);
    ASSERT_EQ(box->GetView(), CashBoxMenu::Deposit);
    EXPECT_EQ(rig.guide.RequestedLine(), 6);
    Press(kCashBoxMenuTestLeft); // from 0 to the whole purse
    EXPECT_EQ(box->GetAmount(), 1000);
    rig.TakeSounds();

    Press(kCashBoxMenuTestConfirm);
    EXPECT_EQ(Progress().Purse, 501);
    EXPECT_EQ(Progress().Bank, kMax);
    // The chosen amount is cut to what the purse still holds, so it cannot exceed the money there.
    EXPECT_EQ(box->GetAmount(), 501);
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{CashBoxMenu::kSEMoneyMoved});

    // With no room left the same press moves nothing. It refuses and shows a message view, which
    // the next confirm closes back to the deposit.
    Press(kCashBoxMenuTestConfirm);
    EXPECT_EQ(box->GetView(), CashBoxMenu::BankFull);
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SERefuse});
    EXPECT_EQ(Progress().Purse, 501);
    EXPECT_TRUE(Drawn(std::string(17, '#'))) << "これ以上はあずけることができません";
    Press(kCashBoxMenuTestConfirm);
    EXPECT_EQ(box->GetView(), CashBoxMenu::Deposit);
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SEConfirm});
}

TEST_F(CashBox, TheAmountWrapsAtBothEndsAndAnEmptySideMovesNothing)
{
    Progress().Purse = 3;
    Progress().Bank = 0;
    Open();
    Answer(0);
    // Each press adds one, so three reach the whole purse of 3 and the fourth wraps round to 0.
    Press(kCashBoxMenuTestRight);
    Press(kCashBoxMenuTestRight);
    Press(kCashBoxMenuTestRight);
    EXPECT_EQ(box->GetAmount(), 3);
    Press(kCashBoxMenuTestRight); // past the purse
    EXPECT_EQ(box->GetAmount(), 0);
    Press(kCashBoxMenuTestConfirm); // nothing to move
    EXPECT_EQ(Progress().Purse, 3);
    EXPECT_EQ(box->GetView(), CashBoxMenu::Deposit);
    // Cancel in the deposit view leaves the menu altogether and does not go back to the answers.
    Press(kCashBoxMenuTestCancel);
    EXPECT_EQ(controller.GetCurrentMenu(), nullptr);
    for (int i = 0; i < 10; ++i)
        Step();
    controller.EndMenus();

    // Withdrawing from an empty bank: the amount stays 0.
    Open();
    Answer(1);
    ASSERT_EQ(box->GetView(), CashBoxMenu::Withdraw);
    rig.TakeSounds();
    // With nothing in the bank, both ends of the range are 0. The wrap changes nothing, so no
    // cursor sound is made.
    Press(kCashBoxMenuTestLeft);
    EXPECT_EQ(box->GetAmount(), 0);
    EXPECT_TRUE(rig.TakeSounds().empty());
}

TEST_F(CashBox, AWithdrawalStopsAtThePurseCap)
{
    // The purse has room for 2, so from the chosen 10 only 2 move. The bank keeps 8, and the
    // amount falls to 8 with it.
    Progress().Purse = kMax - 2;
    Progress().Bank = 10;
    Open();
    Answer(1);
    Press(kCashBoxMenuTestLeft); // the whole bank
    Press(kCashBoxMenuTestConfirm);
    EXPECT_EQ(Progress().Purse, kMax);
    EXPECT_EQ(Progress().Bank, 8);
    EXPECT_EQ(box->GetAmount(), 8);
    Press(kCashBoxMenuTestConfirm);
    EXPECT_EQ(box->GetView(), CashBoxMenu::PurseFull);
    EXPECT_EQ(Progress().Bank, 8);
}

TEST_F(CashBox, BankruptcyWipesMoneyDebtAndEveryItemAndMarksTheFlag)
{
    StorageItemManager& storage = *ItemStorage();
    ASSERT_NE(storage.AddNew(Orb, 100), nullptr);
    // This item is registered without being put into storage, so the wipe has to reach further
    // than the stored stacks.
    registry->CreateItem(Orb, 101);
    const auto setUp = [this] {
        Progress().Purse = 10;
        Progress().Bank = 20;
        Progress().CarriedDebt = 30;
        Progress().CurrentFloor.ShopDebt = 40;
    };

    // Saying no changes nothing.
    setUp();
    Open();
    // The third answer exists only because the carried debt is above 0.
    Answer(2);
    ASSERT_EQ(box->GetView(), CashBoxMenu::BankruptcyQuestion);
    Press(kCashBoxMenuTestCancel);
    EXPECT_EQ(controller.GetCurrentMenu(), nullptr);
    EXPECT_EQ(Progress().CarriedDebt, 30);
    EXPECT_EQ(storage.CountStacks(), 1);
    for (int i = 0; i < 10; ++i)
        Step();
    controller.EndMenus();

    Open();
    Answer(2);
    Press(kCashBoxMenuTestConfirm);
    EXPECT_EQ(box->GetView(), CashBoxMenu::Bankrupt);
    EXPECT_EQ(Progress().Purse, 0);
    EXPECT_EQ(Progress().Bank, 0);
    EXPECT_EQ(Progress().CarriedDebt, 0);
    EXPECT_EQ(Progress().CurrentFloor.ShopDebt, 0);
    // The reference taken at the start is still used here, so bankruptcy must empty the storage
    // manager and not replace it.
    EXPECT_EQ(storage.CountStacks(), 0);
    EXPECT_TRUE(registry->Items().empty());
    EXPECT_TRUE(Progress().TestFlag(0));
    rig.TakeSounds();
    // The closing notice needs one more confirm, which leaves the menu instead of returning to the
    // answers.
    Press(kCashBoxMenuTestConfirm);
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SEConfirm});
    EXPECT_EQ(controller.GetCurrentMenu(), nullptr);
}

} // namespace
