/*
 * Takes decimal digits off the value from the lowest up and draws each one left of the one before.
 */
#include "app/DrawDigitSprites.h"

#include "engine/graphics/IKavraSpriteDraw.h"

namespace {

constexpr float kDigitPitch = 16.0f;

} // namespace

void DrawDigitSprites(Kavra::Graphics::IKavraSpriteDraw* drawer, Kavra::Graphics::IKavraTexture* texture,
                      const Kavra::Graphics::KaRectF digitRects[10], float x, float y, std::uint32_t value)
{
    const float width = digitRects[0].right - digitRects[0].left;
    const float height = digitRects[0].bottom - digitRects[0].top;
    Kavra::Graphics::KaRectF destination{x, y, x + width, y + height};
    // Tested after drawing, so 0 still gives a digit; 305 draws 5 at x, 0 at x - 16, 3 at x - 32.
    do {
        drawer->Draw(texture, &destination, &digitRects[value % 10]);
        destination.left -= kDigitPitch;
        destination.right -= kDigitPitch;
        value /= 10;
    } while (value != 0);
}
