#pragma once
// Asked on a stair: go on to the next floor, or (argument 1, where the floor allows it) return
// to the shrine after a yes to the return dialog. The decision goes into the run's exit flags.

#include "ui/menus/DecisionMenu.h"

class CActionManager;

class StairMenu : public DecisionMenu {
public:
    enum ReturnDialog : std::int32_t { NoDialog = -1, Waiting = 0, Confirmed = 1 };
    static constexpr const char* kReturnQuestion = "帰還します。よろしいですか？";

    StairMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus);

    std::int32_t GetMenuIndex() const override { return MenuStair; }
    std::int32_t GetResult() const override { return argument_; }
    /// Reads the return dialog's answer while it waits, then the base transition.
    bool UpdateTransition(float seconds) override;
    void Draw() override;
    /// Keeps the argument (0 next floor or cancel, 1 also the return); no dialog, not issued.
    void Open(std::int32_t argument) override;
    /// Confirm: NextFloor and 13; cancel: 13; with argument 1 the menu button asks to return.
    std::int32_t Update(float seconds) override;
    void ClearIssuedAction() override { issued_ = false; }
    bool HasIssuedAction() const override { return issued_; }

    std::int32_t GetDialogState() const { return dialog_; }

private:
    std::int32_t argument_ = 0;
    std::int32_t dialog_ = NoDialog;
    bool issued_ = false;
};
