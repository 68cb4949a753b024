#pragma once
// The UI sheet's pictures of the configuration menu and its windows: the header's parts (tab
// icons, tab-switch buttons, decorations), the backlog's arrow and scroll bar, the volume
// block, the manual's cursor icon and the controller picture of the key capture. The sheet
// tool draws its pictures from these rectangles.

#include "ui/MenuDrawing.h"

#include <array>

namespace ConfigurationParts {
/// The header, in table order: two switch-button icons, the four tab icons (rows 2 to 5), four
/// decorations. A tab row's flag bit 0 marks the selected tab (not drawn with the others).
inline constexpr std::size_t kHeaderPartCount = 10;
inline constexpr std::size_t kFirstTabPart = 2;
extern const std::array<KaRectF, kHeaderPartCount> HeaderSources;
/// The places of the header parts (the source pointers are filled from HeaderSources).
std::array<SpritePart, kHeaderPartCount> HeaderParts();

/// The backlog's arrow (pointing up; drawn mirrored at the bottom).
extern const KaRectF BacklogArrow;
/// Scroll track: an end cap (37 px tall on screen, mirrored at the bottom) and the middle.
extern const KaRectF TrackCap;
extern const KaRectF TrackMiddle;
/// Scroll thumb: an end cap (13 px tall on screen, mirrored at the bottom) and the middle.
extern const KaRectF ThumbCap;
extern const KaRectF ThumbMiddle;
/// One block of a volume row.
extern const KaRectF VolumeBlock;
/// The manual's page cursor and its shadow.
extern const KaRectF CursorIcon;
extern const KaRectF CursorShadow;
/// The game pad drawn behind the key-capture boxes.
extern const KaRectF ControllerPicture;
} // namespace ConfigurationParts
