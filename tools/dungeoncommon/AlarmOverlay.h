#pragma once
// The alarm overlay's pictures on the interface texture: the pulsing tint's ground and the
// announcement plates, stripe and emblem, each laid where the game's overlay region table cuts
// it (all below row 256 of the texture).

#include "advpictures/Canvas.h"

namespace dungeoncommon {

/// Paints the overlay's pictures onto the interface texture (at least 512 x 512). Throws
/// std::invalid_argument for a smaller canvas.
void PaintAlarmOverlay(advpictures::Canvas& canvas);

} // namespace dungeoncommon
