/*
 * Lays out a row of icons with labels from left to right, each item starting no further left than
 * the end of the one before. One label scale is worked out for the whole row first, and it also
 * decides whether items keep their own places or are packed together.
 */
#include "adventure/GuideRow.h"

#include "adventure/AdvPanelPainter.h"
#include "engine/media/TextBoxLog.h"

#include <algorithm>

namespace {

constexpr float kIconTop = 688, kIconBottom = 720;
constexpr float kGuideLabelGap = 3, kGuideItemGap = 10, kGuideRight = 1276;

float LabelScale(const AdvPanelPainter& painter, std::span<const GuideRowItem> items)
{
    float icons = 0, labels = 0;
    for (const GuideRowItem& item : items) {
        icons += item.right - item.left;
        labels += static_cast<float>(painter.TextWidth(1, item.label));
    }
    const float count = static_cast<float>(items.size());
    // What the icons and gaps leave for the labels: two items take 2 * 3 + 10 = 16 pixels of gaps.
    const float room = kGuideRight - items.front().left - icons - count * kGuideLabelGap - (count - 1) * kGuideItemGap;
    return labels > room && labels > 0 ? room / labels : 1;
}

} // namespace

void DrawGuideRow(const AdvPanelPainter& painter, std::span<const GuideRowItem> items, float labelY, float offset)
{
    if (items.empty())
        return;
    const float scale = LabelScale(painter, items);
    const float white[4] = {1, 1, 1, 1};
    float x = items.front().left;
    for (const GuideRowItem& item : items) {
        // Once labels are shrunk the items' own places are ignored, since the scale was computed
        // for a row packed without spare space.
        if (scale == 1)
            x = std::max(x, item.left);
        const float right = x + item.right - item.left;
        // Part takes the offset as an argument, while the note and the label need it added to
        // their x.
        painter.Part(x, kIconTop, right, kIconBottom, item.sl, item.st, item.sr, item.sb, offset);
        if (painter.CanDraw())
            Kavra::FontLib::TextBoxLog::NoteLabel(*painter.drawer, {x + offset, kIconTop, right + offset, kIconBottom},
                                                  "[icon]");
        const float labelX = scale == 1 ? std::max(item.labelX, right + kGuideLabelGap) : right + kGuideLabelGap;
        painter.TextScaled(1, item.label, labelX + offset, labelY, white, scale);
        x = labelX + static_cast<float>(painter.TextWidth(1, item.label)) * scale + kGuideItemGap;
    }
}
