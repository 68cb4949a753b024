/*
 * Joins a menu's choice box to the shared drawing and input services: one function fills a painter
 * for the box, the other turns keys into cursor moves, a decision or a request to leave.
 */
#include "ui/menus/ChoiceAnswers.h"

#include "adventure/ChoiceBox.h"
#include "engine/media/CTexCache.h"

namespace {

constexpr std::int32_t kChoiceAnswersUp = 0, kChoiceAnswersDown = 2, kChoiceAnswersConfirm = 5, kChoiceAnswersCancel = 6;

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
    if (ui.IsRepeat(kChoiceAnswersUp) || ui.IsRepeat(kChoiceAnswersDown)) {
        // Up wins if both directions repeat. The cursor may be passed as -1 or one past the end,
        // as SetCursor does the wrapping.
        choices.SetCursor(choices.cursor + (ui.IsRepeat(kChoiceAnswersUp) ? -1 : 1));
        ui.PlaySE(SECursor);
    } else if (ui.IsPressed(kChoiceAnswersConfirm)) {
        choices.Decide();
        ui.PlaySE(decideSound);
    } else if (ui.IsPressed(kChoiceAnswersCancel)) {
        ui.PlaySE(SECancel);
        return true;
    }
    return false;
}
