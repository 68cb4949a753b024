#pragma once
// Ends the run on the player's word: suspend it (saved, resumed later) or give it up, each
// after a yes to its dialog. The decision goes into the run's exit flags.

#include "ui/menus/DecisionMenu.h"

class CActionManager;

class SuspendMenu : public DecisionMenu {
public:
    enum Step : std::int32_t { Choosing = 0, AskingSuspend = 1, AskingGiveUp = 2, Decided = 3 };
    static constexpr const char* kSuspendQuestion = "ちゅうだんします。よろしいですか？";
    static constexpr const char* kGiveUpQuestion = "あきらめます。よろしいですか？";

    SuspendMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus);

    std::int32_t GetMenuIndex() const override { return MenuSuspend; }
    /// Reads the open dialog's answer (yes sets Suspend or GiveUp), then the base transition.
    bool UpdateTransition(float seconds) override;
    void Draw() override;
    void Open(std::int32_t argument) override;
    /// Choosing: confirm asks to suspend, the menu button to give up, cancel leaves; once
    /// decided it leaves with the issued flag set.
    std::int32_t Update(float seconds) override;
    void ClearIssuedAction() override { issued_ = false; }
    bool HasIssuedAction() const override { return issued_; }

    std::int32_t GetStep() const { return step_; }

private:
    bool issued_ = false;
    std::int32_t step_ = Choosing;
};
