/*
 * Turns the answer to a stair prompt into flags on the controller. Update reads the keys: confirm
 * adds kNextFloor, and with argument 1 the menu button raises a yes/no dialog. dialog_ carries the
 * return request between calls: Update sets Waiting, UpdateTransition polls the answer and sets
 * Confirmed or NoDialog, and the next Update that sees Confirmed adds kReturn and leaves.
 */
#include "ui/menus/StairMenu.h"

#include "game/actors/ITurnRunHost.h"
#include "ui/DungeonMenuController.h"
#include "ui/MenuMakers.h"

namespace {
constexpr std::int32_t kStairMenuButtonMenu = 4, kStairMenuButtonConfirm = 5, kStairMenuButtonCancel = 6;
constexpr std::int32_t kGuideStair = 9;
constexpr std::int32_t kStairMenuIconConfirm = 0, kStairMenuIconCancel = 1, kStairMenuIconMenu = 3;
constexpr const char* kStairMenuQuestion = "どこに移動しますか？";
} // namespace

StairMenu::StairMenu(const UiServices& ui, CActionManager&, DungeonMenuController& menus) : DecisionMenu(ui, menus) {}

void StairMenu::Open(std::int32_t argument)
{
    Menu::Open(argument);
    argument_ = argument;
    dialog_ = NoDialog;
    issued_ = false;
    SelectGuide(kGuideStair);
}

std::int32_t StairMenu::Update(float)
{
    if (ui_.IsPressed(kStairMenuButtonCancel)) {
        ui_.PlaySE(SECancel);
        return kLeave;
    }
    if (ui_.IsPressed(kStairMenuButtonConfirm)) {
        menus_.AddExitFlags(kNextFloor);
        issued_ = true;
        ui_.PlaySE(SEConfirm);
        return kLeave;
    }
    // Any other argument ends here, so the return branch below runs for argument 1 alone.
    if (argument_ != 1)
        return kStay;
    if (dialog_ == NoDialog && ui_.IsPressed(kStairMenuButtonMenu)) {
        menus_.ShowDialog(DialogWindow::YesNo, kReturnQuestion);
        ui_.PlaySE(SEConfirm);
        dialog_ = Waiting;
    } else if (dialog_ == Confirmed) {
        menus_.AddExitFlags(kReturn);
        issued_ = true;
        return kLeave;
    }
    return kStay;
}

bool StairMenu::UpdateTransition(float seconds)
{
    // Both answers close the dialog; a refusal goes back to NoDialog, which lets the menu button
    // ask again and Draw show the box.
    if (dialog_ == Waiting) {
        const std::int32_t answer = menus_.GetDialogResult();
        if (answer == DialogWindow::Confirmed) {
            menus_.CloseDialog();
            dialog_ = Confirmed;
        } else if (answer == DialogWindow::Cancelled) {
            menus_.CloseDialog();
            dialog_ = NoDialog;
        }
    }
    return Menu::UpdateTransition(seconds);
}

void StairMenu::Draw()
{
    static constexpr BoxButton kNextOnly[] = {
        {kStairMenuIconConfirm, 435, "つぎのフロア"},
        {kStairMenuIconCancel, 712, "キャンセル"},
    };
    static constexpr BoxButton kWithReturn[] = {
        {kStairMenuIconConfirm, 366, "つぎのフロア"},
        {kStairMenuIconMenu, 569, "神社にかえる"},
        {kStairMenuIconCancel, 782, "キャンセル"},
    };
    // With argument 1 the box is hidden once the dialog is up, so the two questions don't overlap.
    if (argument_ == 0)
        DrawBox(kStairMenuQuestion, kNextOnly, 2);
    else if (argument_ == 1 && dialog_ == NoDialog)
        DrawBox(kStairMenuQuestion, kWithReturn, 3);
}

std::unique_ptr<Menu> MakeStairMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus)
{
    return std::make_unique<StairMenu>(ui, actions, menus);
}
