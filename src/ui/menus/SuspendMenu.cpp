/*
 * Drives a small step machine behind the decision box. In Choosing, Update turns a button into a
 * yes/no dialog and a new step; UpdateTransition then polls that dialog, and a yes stores the
 * matching exit flag while a no goes back to Choosing. Update ignores the buttons while a question
 * is open, so a press meant for the dialog is not also taken as a choice here. Only the Update
 * after a yes raises issued_ and leaves.
 */
#include "ui/menus/SuspendMenu.h"

#include "game/actors/ITurnRunHost.h"
#include "ui/DungeonMenuController.h"
#include "ui/MenuMakers.h"

namespace {
constexpr std::int32_t kSuspendMenuButtonMenu = 4, kSuspendMenuButtonConfirm = 5, kSuspendMenuButtonCancel = 6;
constexpr std::int32_t kGuideSuspend = 14;
constexpr std::int32_t kSuspendMenuIconConfirm = 0, kSuspendMenuIconCancel = 1, kSuspendMenuIconMenu = 3;
} // namespace

SuspendMenu::SuspendMenu(const UiServices& ui, CActionManager&, DungeonMenuController& menus) : DecisionMenu(ui, menus)
{
}

void SuspendMenu::Open(std::int32_t argument)
{
    Menu::Open(argument);
    // Without this a menu reopened after a yes would still be Decided and leave on its first
    // Update.
    step_ = Choosing;
    SelectGuide(kGuideSuspend);
}

std::int32_t SuspendMenu::Update(float)
{
    if (step_ == Decided) {
        issued_ = true;
        return kLeave;
    }
    if (step_ != Choosing)
        return kStay;
    if (ui_.IsPressed(kSuspendMenuButtonCancel)) {
        ui_.PlaySE(SECancel);
        return kLeave;
    }
    if (ui_.IsPressed(kSuspendMenuButtonConfirm)) {
        menus_.ShowDialog(DialogWindow::YesNo, kSuspendQuestion);
        step_ = AskingSuspend;
        ui_.PlaySE(SEConfirm);
    } else if (ui_.IsPressed(kSuspendMenuButtonMenu)) {
        menus_.ShowDialog(DialogWindow::YesNo, kGiveUpQuestion);
        step_ = AskingGiveUp;
        ui_.PlaySE(SEConfirm);
    }
    return kStay;
}

bool SuspendMenu::UpdateTransition(float seconds)
{
    if (step_ == AskingSuspend || step_ == AskingGiveUp) {
        const std::int32_t answer = menus_.GetDialogResult();
        if (answer == DialogWindow::Confirmed) {
            menus_.CloseDialog();
            // step_ still tells which question was answered, so the flag is picked before Decided
            // overwrites it.
            menus_.AddExitFlags(step_ == AskingSuspend ? kSuspend : kGiveUp);
            step_ = Decided;
        } else if (answer == DialogWindow::Cancelled) {
            menus_.CloseDialog();
            step_ = Choosing;
        }
    }
    return Menu::UpdateTransition(seconds);
}

void SuspendMenu::Draw()
{
    static constexpr BoxButton kButtons[] = {
        {kSuspendMenuIconConfirm, 366, "ちゅうだん"},
        {kSuspendMenuIconMenu, 569, "あきらめる"},
        {kSuspendMenuIconCancel, 782, "キャンセル"},
    };
    if (step_ == Choosing)
        DrawBox("ゲームを終了します", kButtons, 3);
}

std::unique_ptr<Menu> MakeSuspendMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus)
{
    return std::make_unique<SuspendMenu>(ui, actions, menus);
}
