#pragma once
// One line of text in the build machine's Gothic font, for the pictures that name things
// (dungeon plates, cut-in banners).

#include "advpictures/Canvas.h"

#include <string>

namespace advpictures {

/// Draws the text white with a dark shadow `shadow` pixels wide, `pixels` high, centred on
/// (cx, cy).
void GothicLine(Canvas& canvas, int cx, int cy, const std::u32string& text, int pixels, int shadow);

} // namespace advpictures
