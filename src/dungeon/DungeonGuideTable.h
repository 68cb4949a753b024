#pragma once
// The button guide's fixed table: the sixteen button icons on the interface texture and the
// 22 guide lines (icon and text per item). One table for every screen that shows a guide.
// Kept free of the game's classes so that the picture tool draws the icons where they are read.

#include <cstdint>
#include <span>

struct GuideIcon {
    float source[4]; ///< left, top, right, bottom on the interface texture
    float y;
    float width, height;
    std::uint32_t flags; ///< 0x10 mirrors left and right, 0x20 top and bottom
};

struct GuideItem {
    std::int32_t icon; ///< -1 none
    const char* text;  ///< Shift-JIS; null none
};

namespace DungeonGuideTable {
constexpr std::int32_t kIconCount = 16;
constexpr std::int32_t kLineCount = 22;
constexpr std::uint32_t kMirrorX = 0x10, kMirrorY = 0x20;

/// The icon of an index 0..15, or null.
const GuideIcon* Icon(std::int32_t index);
/// The items of a line 0..21; empty for any other line.
std::span<const GuideItem> Line(std::int32_t line);
} // namespace DungeonGuideTable
