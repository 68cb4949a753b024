#pragma once
// Draws a number from a strip of ten digit pictures.

#include "engine/graphics/KaRectF.h"

#include <cstdint>

namespace Kavra::Graphics {
class IKavraSpriteDraw;
class IKavraTexture;
} // namespace Kavra::Graphics

/// Draws value right to left: its last digit at (x, y) with the size of digit 0's rectangle,
/// each further digit 16 pixels to the left; 0 draws one zero. digitRects[d] is the source
/// rectangle of digit d.
void DrawDigitSprites(Kavra::Graphics::IKavraSpriteDraw* drawer, Kavra::Graphics::IKavraTexture* texture,
                      const Kavra::Graphics::KaRectF digitRects[10], float x, float y, std::uint32_t value);
