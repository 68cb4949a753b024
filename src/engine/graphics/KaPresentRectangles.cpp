#include "engine/graphics/KaPresentRectangles.h"

namespace Kavra::Graphics {
namespace {

// Nearest integer as x + 0.5 truncated toward zero.
float RoundHalfUp(double value) { return float(int(value + 0.5)); }

} // namespace

KaRectF KaPresentSource(const KaGraphicsSettings& settings)
{
    return {0, 0, float(settings.logicalWidth), float(settings.logicalHeight)};
}

KaRectF KaPresentDestination(const KaGraphicsSettings& settings)
{
    const double width = settings.backBufferWidth, height = settings.backBufferHeight;
    if (!settings.fullscreen)
        return {0, 0, float(width), float(height)};
    const double scaledHeight = width * settings.logicalHeight / settings.logicalWidth;
    const double margin = (height - scaledHeight) / 2;
    return {0, RoundHalfUp(margin), RoundHalfUp(width), RoundHalfUp(height - margin)};
}

} // namespace Kavra::Graphics
