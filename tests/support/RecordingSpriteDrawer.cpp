/*
 * Keeps the drawer's state current and copies the blend mode, and for draws the colour, into each
 * record at the moment of the call, so later state changes leave earlier records alone. Textured
 * draws all go through Record, while fills build their own entry. Both take their sequence from
 * one counter: a draw, a fill and a draw get 0, 1 and 2, which lets a test merge the two lists
 * back into call order. Begin and End are only counted, and drawing outside such a pair is
 * recorded all the same.
 */
#include "support/RecordingSpriteDrawer.h"

#include <algorithm>

namespace Kavra::Testing {

using namespace Graphics;

// The drawer's state and the begin, end and reset counts carry on; only the records and their
// numbering start again.
void RecordingSpriteDrawer::ClearRecords()
{
    draws.clear();
    fills.clear();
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

// The transform is left as it is; ResetTransform is the call that restores it.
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
    // Without a fill colour the record keeps four zeros, not the drawer's current colour.
    if (fillColor)
        std::copy(fillColor, fillColor + 4, fill.color);
    fills.push_back(fill);
    return kKaOk;
}

// The reference points into draws, so the caller must finish filling in the record before another
// draw is added, which may move the elements.
RecordedDraw& RecordingSpriteDrawer::Record(IKavraTexture* texture, const KaRectF& destination, const KaRectF& source,
                                            RecordedDraw::Kind kind)
{
    RecordedDraw& draw = draws.emplace_back(RecordedDraw{texture, destination, source, blendMode, nextSequence++});
    draw.kind = kind;
    std::copy(std::begin(color), std::end(color), draw.color.begin());
    return draw;
}

KaResult RecordingSpriteDrawer::Draw(IKavraTexture* texture, const KaRectF* destination, const KaRectF* source)
{
    // A null rectangle is recorded as a default one, so a test can't tell it from a default
    // rectangle passed explicitly.
    Record(texture, destination ? *destination : KaRectF{}, source ? *source : KaRectF{}, RecordedDraw::Straight);
    return kKaOk;
}

KaResult RecordingSpriteDrawer::DrawRotated(IKavraTexture* texture, const KaRectF* destination, const KaRectF* source,
                                            float angle)
{
    Record(texture, destination ? *destination : KaRectF{}, source ? *source : KaRectF{}, RecordedDraw::Rotated)
        .angle = angle;
    return kKaOk;
}

KaResult RecordingSpriteDrawer::DrawTransformed(IKavraTexture* texture, float x, float y, float sourceLeft,
                                                float sourceTop, float sourceRight, float sourceBottom, float pivotX,
                                                float pivotY, float scaleX, float scaleY, float angle)
{
    // This call has no destination size, so the position fills both corners: x 10 and y 20 give
    // (10, 20, 10, 20).
    RecordedDraw& draw = Record(texture, {x, y, x, y}, {sourceLeft, sourceTop, sourceRight, sourceBottom},
                                RecordedDraw::Transformed);
    draw.angle = angle;
    draw.pivotX = pivotX;
    draw.pivotY = pivotY;
    draw.scaleX = scaleX;
    draw.scaleY = scaleY;
    return kKaOk;
}

void RecordingSpriteDrawer::SetTransform(const float* matrix)
{
    std::copy(matrix, matrix + kKaSpriteTransformSize, transform);
}

void RecordingSpriteDrawer::ResetTransform()
{
    static constexpr float kIdentity[kKaSpriteTransformSize] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    SetTransform(kIdentity);
}

} // namespace Kavra::Testing
