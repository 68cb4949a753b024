#pragma once
// The interface pictures of the common bank's texture set: the waiting picture with the
// button guide's icons and strip and the turn-limit caution (texture 0), the minimap atlas (3),
// the soft darkness edge (4), and the floor banner's frame pieces, digits and name plates (9 and 10). Every picture
// lies at the rectangles the game's own tables read.

#include "advpictures/Canvas.h"

namespace dungeoncommon {

void PaintWaitingAndGuide(advpictures::Canvas& canvas);
void PaintMinimapAtlas(advpictures::Canvas& canvas);
void PaintDarknessEdge(advpictures::Canvas& canvas);
void PaintBannerDigits(advpictures::Canvas& canvas);
void PaintBannerPlates(advpictures::Canvas& canvas);

} // namespace dungeoncommon
