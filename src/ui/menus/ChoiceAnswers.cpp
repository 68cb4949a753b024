#include "ui/menus/ChoiceAnswers.h"

#include "adventure/ChoiceBox.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "ui/MenuDrawing.h"

namespace {

constexpr float kLeft = 490, kTop = 250, kWidth = 300, kHeight = 48, kStep = 60;
constexpr float kSelected[3] = {0.945098f, 1, 0.3058824f};
constexpr std::int32_t kUp = 0, kDown = 2, kConfirm = 5, kCancel = 6;

} // namespace

void DrawChoiceAnswers(const UiServices& ui, const ChoiceBox& choices, float alpha)
{
    UiFont* font = ui.Font(1);
    if (!ui.drawer || !font)
        return;
    UiDrawer& drawer = *ui.drawer;
    UiTexture* sheet = ui.Sheet();
    for (int i = 0; i < choices.count; ++i) {
        const float y = kTop + kStep * static_cast<float>(i);
        if (i == choices.cursor) {
            const float colour[4] = {kSelected[0], kSelected[1], kSelected[2], alpha};
            const KaRectF bar{kLeft, y, kLeft + kWidth, y + kHeight};
            drawer.FillRect(colour, &bar);
        }
        const float white[4] = {1, 1, 1, alpha};
        drawer.SetColor(white);
        DrawLabelBox(*font, drawer, sheet, choices.answers[i].c_str(), kLeft, y, kWidth, kHeight, 2);
    }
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
