/*
 * Draws the backlog as layers from back to front: a half-black veil over the 1280 x 720 screen,
 * the frame, the sliding key guide, the scroll bar and last the log's own lines. The offsets are
 * only read here; they decide the scroll bar's thumb and which lines the log is asked for.
 */
#include "adventure/BacklogWindow.h"

#include "app/RichTextBuffer.h"
#include "engine/graphics/IKavraSpriteDraw.h"

#include <algorithm>

void BacklogWindow::Reset()
{
    topOffset = firstVisible = cursor = 0;
    slideTimer = 0;
    flags &= GuideOff;
}

void BacklogWindow::OpenAt(std::int32_t offset)
{
    topOffset = firstVisible = cursor = offset;
    slideTimer = 0;
    flags |= SlidingIn;
}

void BacklogWindow::Draw(const AdvPanelPainter& painter) const
{
    if (!painter.CanDraw())
        return;
    const float veil[4] = {0, 0, 0, 0.5f};
    const Kavra::Graphics::KaRectF screen{0, 0, 1280, 720};
    painter.drawer->FillRect(veil, &screen);
    painter.Part(624, 8, 684, 40, 188, 160, 248, 192);
    // Top and bottom are given in exchanged order, so the same source rectangle serves upside down
    // for the lower edge.
    painter.Part(624, 712, 684, 680, 188, 160, 248, 192);
    painter.Part(1214, 40, 1246, 77, 0, 54, 32, 91);
    painter.Part(1214, 77, 1246, 643, 0, 91, 32, 123);
    painter.Part(1214, 680, 1246, 643, 0, 54, 32, 91);
    if (!(flags & GuideOff)) {
        float dx = 0;
        if (flags & SlidingIn) {
            const float u = std::min(slideTimer / kSlideSeconds, 1.0f);
            // An ease-out: the shift is 590 * (1 - u)^2, so 590 at the start, 147.5 halfway and 0
            // at the end.
            dx = (1280 - 690) * (1 - u * (2 - u));
        }
        painter.Part(690, 682, 740, 722, 416, 386, 466, 426, dx);
        painter.Part(740, 682, 1280, 722, 466, 386, 494, 426, dx);
        painter.Part(710, 688, 742, 720, 160, 202, 192, 234, dx);
        painter.Part(862, 688, 894, 720, 128, 202, 160, 234, dx);
        painter.Part(1035, 688, 1067, 720, 96, 128, 128, 160, dx);
        painter.Part(1168, 688, 1200, 720, 0, 128, 32, 160, dx);
        const float white[4] = {1, 1, 1, 1};
        painter.Text(1, "スクロール", 745 + dx, 690, white, 0);
        painter.Text(1, "ページおくり", 898 + dx, 690, white, 0);
        painter.Text(1, "声をきく", 1070 + dx, 690, white, 0);
        painter.Text(1, "もどる", 1202 + dx, 690, white, 0);
    }
    const std::int32_t count = log ? log->GetCount() : 0;
    std::int32_t n = count - topOffset;
    // An empty log counts as one line, which keeps the divisions below from dividing by zero.
    if (n == 0)
        n = 1;
    const std::int32_t h = std::clamp(n, 1, kVisibleLines);
    // The thumb's share of the 597 pixel track, less two caps of 13. With 10 lines and 3 shown, 3
    // * 597 / 10 = 179, so the middle is 153.
    const std::int32_t length = h * 597 / n - 26;
    // Offsets grow upwards: in that example the thumb starts at 480 and ends at 659 for offset 0,
    // and starts at 62 for offset 7.
    const std::int32_t top = 659 - (firstVisible - topOffset + h) * 597 / n;
    painter.Part(1214, float(top), 1246, float(top + 13), 32, 67, 64, 80);
    painter.Part(1214, float(top + 13), 1246, float(top + 13 + length), 32, 91, 64, 123);
    painter.Part(1214, float(top + 26 + length), 1246, float(top + 13 + length), 32, 67, 64, 80);
    if (log)
        log->DrawBacklog(firstVisible, h, cursor);
}
