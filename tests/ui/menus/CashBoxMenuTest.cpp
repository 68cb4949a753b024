#include "items/ItemTestTables.h"
#include "support/UiRig.h"

#include "app/GameProgressData.h"
#include "game/actions/CActionManager.h"
#include "items/StorageItemManager.h"
#include "ui/DungeonMenuController.h"
#include "ui/HeadupDisplay.h"
#include "ui/menus/CashBoxMenu.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr std::int32_t kUp = 0, kRight = 1, kDown = 2, kLeft = 3, kConfirm = 5, kCancel = 6;
constexpr std::int32_t kMax = GameProgressData::kMaxMoney;

class CashBox : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        StorageItemManagers::SetFactory([] { return std::unique_ptr<ItemStorageBase>(std::make_unique<StorageItemManager>()); });
        CreateStorageItemManager();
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
    GameProgressData& Progress() { return *rig.pump.GetProgressData(); }
    /// Whether the box draws a text (kana come back as '#').
    bool Drawn(const std::string& text)
    {
        rig.drawer.ClearRecords();
        box->Draw();
        const auto texts = rig.Texts();
        return std::any_of(texts.begin(), texts.end(), [&](const UiRig::Text& t) { return t.text == text; });
    }
    /// The rows of the answer column (60 pixels apart from y 250) holding a drawn answer (four
    /// full-width characters each).
    std::vector<int> AnswerRows()
    {
        rig.drawer.ClearRecords();
        box->Draw();
        std::vector<int> rows;
        for (const UiRig::Text& t : rig.Texts()) {
            const int row = static_cast<int>((t.y - 250) / 60);
            const bool answer = t.text == "####" && t.x > 490 &&
                                t.x < 790 && t.y >= 250 && t.y < 250 + 60 * row + 48;
            if (answer && (rows.empty() || rows.back() != row))
                rows.push_back(row);
        }
        return rows;
    }
    /// The answer row under the highlighted bar; -1 when none is drawn.
    int BarRow()
    {
        rig.drawer.ClearRecords();
        box->Draw();
        for (const auto& fill : rig.drawer.fills)
            if (fill.rect.left == 490 && fill.rect.right == 790 && fill.rect.bottom - fill.rect.top == 48)
                return static_cast<int>((fill.rect.top - 250) / 60);
        return -1;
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
        for (std::int32_t i = 0; i < index; ++i)
            Press(kDown);
        Press(kConfirm);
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
    for (const std::int32_t debt : {0, 1}) {
        Progress().CarriedDebt = debt;
        Open();
        EXPECT_EQ(box->Choices().count, debt > 0 ? 3 : 2);
        EXPECT_TRUE(hud.IsHidden());
        EXPECT_EQ(rig.guide.RequestedLine(), 10);
        EXPECT_EQ(AnswerRows(), (debt > 0 ? std::vector<int>{0, 1, 2} : std::vector<int>{0, 1}));
        EXPECT_EQ(BarRow(), 0);
        Press(kUp); // wraps to the last answer
        EXPECT_EQ(box->Choices().cursor, debt > 0 ? 2 : 1);
        EXPECT_EQ(BarRow(), box->Choices().cursor) << "the highlighted bar follows the answer";
        EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SECursor});
        Press(kCancel);
        EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SECancel});
        EXPECT_EQ(controller.GetCurrentMenu(), nullptr);
        EXPECT_FALSE(hud.IsHidden());
        for (int i = 0; i < 10; ++i)
            Step();
        controller.EndMenus();
    }
}

TEST_F(CashBox, ADepositStopsAtTheBankCapAndKeepsTheRestChosen)
{
    Progress().Purse = 1000;
    Progress().Bank = 999'999'500;
    Open();
    Answer(0);
    ASSERT_EQ(box->GetView(), CashBoxMenu::Deposit);
    EXPECT_EQ(rig.guide.RequestedLine(), 6);
    Press(kLeft); // from 0 to the whole purse
    EXPECT_EQ(box->GetAmount(), 1000);
    rig.TakeSounds();

    Press(kConfirm);
    EXPECT_EQ(Progress().Purse, 501);
    EXPECT_EQ(Progress().Bank, kMax);
    EXPECT_EQ(box->GetAmount(), 501);
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{CashBoxMenu::kSEMoneyMoved});

    Press(kConfirm);
    EXPECT_EQ(box->GetView(), CashBoxMenu::BankFull);
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SERefuse});
    EXPECT_EQ(Progress().Purse, 501);
    EXPECT_TRUE(Drawn(std::string(17, '#'))) << "これ以上はあずけることができません";
    Press(kConfirm);
    EXPECT_EQ(box->GetView(), CashBoxMenu::Deposit);
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SEConfirm});
}

TEST_F(CashBox, TheAmountWrapsAtBothEndsAndAnEmptySideMovesNothing)
{
    Progress().Purse = 3;
    Progress().Bank = 0;
    Open();
    Answer(0);
    Press(kRight);
    Press(kRight);
    Press(kRight);
    EXPECT_EQ(box->GetAmount(), 3);
    Press(kRight); // past the purse
    EXPECT_EQ(box->GetAmount(), 0);
    Press(kConfirm); // nothing to move
    EXPECT_EQ(Progress().Purse, 3);
    EXPECT_EQ(box->GetView(), CashBoxMenu::Deposit);
    Press(kCancel);
    EXPECT_EQ(controller.GetCurrentMenu(), nullptr);
    for (int i = 0; i < 10; ++i)
        Step();
    controller.EndMenus();

    // Withdrawing from an empty bank: the amount stays 0.
    Open();
    Answer(1);
    ASSERT_EQ(box->GetView(), CashBoxMenu::Withdraw);
    rig.TakeSounds();
    Press(kLeft);
    EXPECT_EQ(box->GetAmount(), 0);
    EXPECT_TRUE(rig.TakeSounds().empty());
}

TEST_F(CashBox, AWithdrawalStopsAtThePurseCap)
{
    Progress().Purse = kMax - 2;
    Progress().Bank = 10;
    Open();
    Answer(1);
    Press(kLeft); // the whole bank
    Press(kConfirm);
    EXPECT_EQ(Progress().Purse, kMax);
    EXPECT_EQ(Progress().Bank, 8);
    EXPECT_EQ(box->GetAmount(), 8);
    Press(kConfirm);
    EXPECT_EQ(box->GetView(), CashBoxMenu::PurseFull);
    EXPECT_EQ(Progress().Bank, 8);
}

TEST_F(CashBox, BankruptcyWipesMoneyDebtAndEveryItemAndMarksTheFlag)
{
    StorageItemManager& storage = *ItemStorage();
    ASSERT_NE(storage.AddNew(Orb, 100), nullptr);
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
    Answer(2);
    ASSERT_EQ(box->GetView(), CashBoxMenu::BankruptcyQuestion);
    Press(kCancel);
    EXPECT_EQ(controller.GetCurrentMenu(), nullptr);
    EXPECT_EQ(Progress().CarriedDebt, 30);
    EXPECT_EQ(storage.CountStacks(), 1);
    for (int i = 0; i < 10; ++i)
        Step();
    controller.EndMenus();

    Open();
    Answer(2);
    Press(kConfirm);
    EXPECT_EQ(box->GetView(), CashBoxMenu::Bankrupt);
    EXPECT_EQ(Progress().Purse, 0);
    EXPECT_EQ(Progress().Bank, 0);
    EXPECT_EQ(Progress().CarriedDebt, 0);
    EXPECT_EQ(Progress().CurrentFloor.ShopDebt, 0);
    EXPECT_EQ(storage.CountStacks(), 0);
    EXPECT_TRUE(registry->Items().empty());
    EXPECT_TRUE(Progress().TestFlag(0));
    rig.TakeSounds();
    Press(kConfirm);
    EXPECT_EQ(rig.TakeSounds(), std::vector<std::int32_t>{SEConfirm});
    EXPECT_EQ(controller.GetCurrentMenu(), nullptr);
}

} // namespace
