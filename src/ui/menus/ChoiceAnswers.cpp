#include "ui/menus/ChoiceAnswers.h"

#include "adventure/ChoiceBox.h"
#include "engine/media/CTexCache.h"

namespace {

constexpr std::int32_t kUp = 0, kDown = 2, kConfirm = 5, kCancel = 6;

} // namespace

void DrawChoiceAnswers(const UiServices& ui, const ChoiceBox& choices)
{
    AdvPanelPainter painter;
    painter.drawer = ui.drawer;
    painter.texture = ui.windows ? ui.windows->TryGetTexture(0) : nullptr;
    painter.fonts = ui.fonts;
    choices.Draw(painter);
}

bool AnswerChoiceKeys(const UiServices& ui, ChoiceBox& choices, std::int32_t decideSound)
{
    if (ui.IsRepeat(kUp) || ui.IsRepeat(kDown)) {
        choices.SetCursor(choices.cursor + (ui.IsRepeat(kUp) ? -1 : 1));
        ui.PlaySE(SECursor);
    } else if (ui.IsPressed(kConfirm)) {
        choices.Decide();
        ui.PlaySE(decideSound);
    } else if (ui.IsPressed(kCancel)) {
        ui.PlaySE(SECancel);
        return true;
    }
    return false;
}
