#pragma once
// The shrine's offering box: money goes from the purse into the bank and back, every sum
// capped at 999,999,999 (what does not fit stays chosen), and while the player owes money the
// box also offers bankruptcy, which wipes money, debt and every item.

#include "adventure/ChoiceBox.h"
#include "ui/Menu.h"
#include "ui/UiServices.h"

#include <cstdint>

class CActionManager;
class DungeonMenuController;

class CashBoxMenu : public Menu {
public:
    enum View : std::int32_t {
        Choosing = 0,
        Deposit = 1,
        BankFull = 2,
        Withdraw = 3,
        PurseFull = 4,
        BankruptcyQuestion = 5,
        Bankrupt = 6,
    };
    static constexpr std::int32_t kSEMoneyMoved = 32;

    CashBoxMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus);

    std::int32_t GetMenuIndex() const override { return MenuCashBox; }
    /// The argument of the last opening.
    std::int32_t GetResult() const override { return argument_; }
    /// Runs the answer box's timer, then the base transition.
    bool UpdateTransition(float seconds) override;
    void Draw() override;
    /// The answers (bankruptcy only while in debt), the guide, keys consumed, the display hidden.
    void Open(std::int32_t argument) override;
    /// The guide hides and the head-up display comes back.
    void Close() override;
    /// The input of the current view: 13 to leave, else -1.
    std::int32_t Update(float seconds) override;

    std::int32_t GetView() const { return view_; }
    std::int32_t GetAmount() const { return amount_; }
    const ChoiceBox& Choices() const { return choices_; }

private:
    std::int32_t UpdateChoosing();
    /// Deposit (from the purse to the bank) or withdraw (the other way).
    std::int32_t UpdateTransfer(std::int32_t& from, std::int32_t& to, View full);
    std::int32_t UpdateBankruptcyQuestion();
    void GoBankrupt();
    void SelectGuide(std::int32_t line) const;
    void HideGuide() const;
    void DrawPurse() const;
    void DrawView() const;

    UiServices ui_;
    DungeonMenuController& menus_;
    std::int32_t argument_ = 0;
    std::int32_t view_ = Choosing;
    std::int32_t amount_ = 0;
    ChoiceBox choices_;
};
