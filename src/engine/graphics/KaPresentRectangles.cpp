#include "engine/graphics/KaPresentRectangles.h"

namespace Kavra::Graphics {
namespace {

// Nearest integer as x + 0.5 truncated toward zero.
float RoundHalfUp(float value) { return float(int(value + 0.5f)); }

} // namespace

KaRectF KaPresentSource(const KaGraphicsSettings& settings)
{
    return {0, 0, float(settings.logicalWidth), float(settings.logicalHeight)};
}

KaRectF KaPresentDestination(const KaGraphicsSettings& settings)
{
    const float width = float(settings.backBufferWidth), height = float(settings.backBufferHeight);
    if (!settings.fullscreen)
        return {0, 0, width, height};
    // In single precision, the ratio first, as the frame loop has always computed it.
    const float ratio = float(settings.logicalHeight) / float(settings.logicalWidth);
    const float margin = (height - ratio * width) * 0.5f;
    return {0, RoundHalfUp(margin), RoundHalfUp(width), RoundHalfUp(height - margin)};
}

} // namespace Kavra::Graphics
