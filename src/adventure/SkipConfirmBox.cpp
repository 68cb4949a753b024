/*
 * Paints the question at fixed coordinates, only while shown is set and the painter can draw: two
 * passes of the frame first, then two key pictures and three texts.
 */
#include "adventure/SkipConfirmBox.h"

void SkipConfirmBox::Draw(const AdvPanelPainter& painter) const
{
    if (!shown || !painter.CanDraw())
        return;
    painter.Color(1, 1, 1, 1);
    const Kavra::Graphics::KaRectF box{384, 249, 920, 454};
    painter.Frame(box, 256, 72, 24, true);
    painter.Frame(box, 256, 0, 24, false);
    painter.Part(506, 375, 538, 407, 96, 128, 128, 160);
    painter.Part(656, 375, 688, 407, 0, 128, 32, 160);
    const float white[4] = {1, 1, 1, 1};
    painter.Text(0, "会話を終了しますか？", 484, 292, white, 6);
    painter.Text(0, "はい", 542, 368, white, 2);
    painter.Text(0, "いいえ", 692, 368, white, 2);
}
