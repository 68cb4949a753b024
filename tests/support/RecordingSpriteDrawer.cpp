#include "support/RecordingSpriteDrawer.h"

#include <algorithm>

namespace Kavra::Testing {

using namespace Graphics;

void RecordingSpriteDrawer::ClearRecords()
{
    draws.clear();
    fills.clear();
    transformed.clear();
    nextSequence = 0;
}

KaResult RecordingSpriteDrawer::Begin()
{
    ++begins;
    return kKaOk;
}

KaResult RecordingSpriteDrawer::End()
{
    ++ends;
    return kKaOk;
}

void RecordingSpriteDrawer::ResetState()
{
    blendMode = kKaBlendAlpha;
    textureMode = kKaTextureModulate;
    std::fill(std::begin(color), std::end(color), 1.0f);
    ++resets;
}

void RecordingSpriteDrawer::SetColor(const float* c)
{
    std::copy(c, c + 4, color);
}

KaResult RecordingSpriteDrawer::FillRect(const float* fillColor, const KaRectF* rect)
{
    RecordedFill fill{*rect, {}, blendMode, nextSequence++};
    if (fillColor)
        std::copy(fillColor, fillColor + 4, fill.color);
    fills.push_back(fill);
    return kKaOk;
}

KaResult RecordingSpriteDrawer::Draw(IKavraTexture* texture, const KaRectF* destination, const KaRectF* source)
{
    if (draws.empty())
        std::copy(std::begin(color), std::end(color), colorAtFirstDraw);
    draws.push_back({texture, *destination, source ? *source : KaRectF{}, blendMode, nextSequence++});
    return kKaOk;
}

} // namespace Kavra::Testing
