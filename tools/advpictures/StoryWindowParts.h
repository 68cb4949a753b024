#pragma once
// The story windows' parts as the message window, the choice plates, the backlog, the settings
// overlay and the skip box cut them from their window texture: the message band, the speed
// panel and its pips, the name plate, the next-page and auto indicators, the plates, the frame
// grids, the volume pip, the backlog's arrows and scroll bar, and the voice icon. The key icons
// are left to the caller: the story's own atlas and the dungeon's interface texture label
// them differently. Stretched parts are painted a few pixels wider than they are read, so the
// texture filter meets the same colour at their edges.

#include "advpictures/Canvas.h"

namespace advpictures {

void PaintStoryWindowParts(Canvas& canvas);

} // namespace advpictures
