#pragma once
// The interface pictures of the common bank's texture set: the story windows' parts, the button
// guide's icons, the waiting picture and the turn-limit caution (texture 0), the minimap atlas
// (3), the soft darkness edge (4), the held items' glint (8), and the floor banner's frame
// pieces, digits and name plates (9 and 10). Every picture lies at the rectangles the game's own
// tables read, and no two pictures share a pixel.

#include "advpictures/Canvas.h"

namespace dungeoncommon {

void PaintWaitingAndGuide(advpictures::Canvas& canvas);
void PaintMinimapAtlas(advpictures::Canvas& canvas);
void PaintDarknessEdge(advpictures::Canvas& canvas);
void PaintGlint(advpictures::Canvas& canvas);
void PaintBannerDigits(advpictures::Canvas& canvas);
void PaintBannerPlates(advpictures::Canvas& canvas);

} // namespace dungeoncommon
