#pragma once
// A row of button icons along the foot of a story screen, each followed by its label (font 1):
// an icon stands at its place or, when the label before it runs that far, after that label,
// and its label a few pixels after it; when the row would pass the screen's edge the labels are
// drawn smaller. Every icon is noted for the screen checks as a label of its own, so that one
// drawn over a letter shows.

#include <span>

struct AdvPanelPainter;

struct GuideRowItem {
    float left, right;    ///< the icon's place on the row
    float sl, st, sr, sb; ///< its picture on the window texture
    const char* label;    ///< Shift-JIS
    float labelX;         ///< where the label stands when nothing before it runs that far
};

/// Draws the items, the icons from y 688 to 720 and the labels at labelY, all moved right by
/// offset.
void DrawGuideRow(const AdvPanelPainter& painter, std::span<const GuideRowItem> items, float labelY, float offset);
