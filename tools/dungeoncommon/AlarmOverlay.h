#pragma once
// The alarm overlay's pictures on the interface texture: the pulsing tint's ground and the
// announcement plates, stripe and emblem, each laid where the game's overlay region table cuts
// it (the tint below row 256, the plates right of x 512).

#include "advpictures/Canvas.h"

namespace dungeoncommon {

/// Paints the overlay's pictures onto the interface texture (at least 768 x 512). Throws
/// std::invalid_argument for a smaller canvas.
void PaintAlarmOverlay(advpictures::Canvas& canvas);

} // namespace dungeoncommon
