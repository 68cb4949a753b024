/*
 * Shared behaviour for menus built on one framed question box: closing, choosing a guide line and
 * painting the box. Derived menus supply the question and buttons, and progress_ is the alpha of
 * everything painted. The guide and the drawer may be absent, and the work that needs them is then
 * skipped.
 */
#include "ui/menus/DecisionMenu.h"

#include "dungeon/DungeonGuide.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "ui/MenuDrawing.h"

namespace {
constexpr float kBoxX = 332, kBoxY = 249, kDecisionMenuBoxW = 636, kDecisionMenuBoxH = 206;
constexpr float kQuestionX = 484, kQuestionY = 292, kRowY = 378, kDecisionMenuLabelGap = 41;
} // namespace

void DecisionMenu::Close()
{
    state_ = StateClosing;
    timer_ = 0;
    if (ui_.guide)
        ui_.guide->Hide();
}

void DecisionMenu::SelectGuide(std::int32_t line) const
{
    if (ui_.guide)
        ui_.guide->Select(line);
}

void DecisionMenu::DrawBox(const char* question, const BoxButton* buttons, std::int32_t count) const
{
    if (!ui_.drawer)
        return;
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    const float white[4] = {1, 1, 1, progress_};
    drawer.SetColor(white);
    DrawFrame(MenuSheet::WindowBack, drawer, sheet, kBoxX, kBoxY, kDecisionMenuBoxW, kDecisionMenuBoxH);
    DrawFrame(MenuSheet::WindowFrame, drawer, sheet, kBoxX, kBoxY, kDecisionMenuBoxW, kDecisionMenuBoxH);
    for (std::int32_t i = 0; i < count; ++i) {
        const KaRectF& icon = MenuSheet::ButtonIcons[static_cast<std::size_t>(buttons[i].icon)];
        // The target takes its size from the source rectangle, so the icon is drawn unscaled with
        // its top left at the button's x.
        DrawSprite(drawer, sheet, {buttons[i].x, kRowY, buttons[i].x + (icon.right - icon.left), kRowY + (icon.bottom - icon.top)}, icon);
    }
    if (UiFont* font = ui_.Font(0))
        DrawPlainText(*font, question, kQuestionX, kQuestionY, white, 6);
    // A button at x 400 has its label at 441.
    if (UiFont* font = ui_.Font(1))
        for (std::int32_t i = 0; i < count; ++i)
            DrawPlainText(*font, buttons[i].label, buttons[i].x + kDecisionMenuLabelGap, kRowY, white, 2);
}
