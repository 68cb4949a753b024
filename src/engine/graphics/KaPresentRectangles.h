#pragma once
// The rectangles the frame loop presents with: the whole logical frame as the source and
// the back buffer as the destination, kept at the frame's aspect ratio in full screen.

#include "engine/graphics/KaGraphicsSettings.h"
#include "engine/graphics/KaRectF.h"

namespace Kavra::Graphics {

/// (0, 0, logical width, logical height).
KaRectF KaPresentSource(const KaGraphicsSettings& settings);

/// Windowed: the whole back buffer. Full screen: the full width with the height scaled to
/// the logical aspect ratio and centred, each edge rounded to the nearest pixel; a display
/// wider than the frame gives negative margins (the picture is cut at top and bottom).
KaRectF KaPresentDestination(const KaGraphicsSettings& settings);

} // namespace Kavra::Graphics
