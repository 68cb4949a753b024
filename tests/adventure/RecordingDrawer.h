/*
 * Takes the place of a real sprite drawer in tests. The three textured draws append to one list in
 * call order, and each entry copies the alpha that the last SetColor or ResetState left behind.
 * The other calls have no effect and answer with success or a fixed value.
 */
#pragma once
// A sprite drawer that only records the textured draws asked of it, with the colour set at
// the time: the story pictures are checked by what they ask to be drawn.

#include "engine/graphics/IKavraSpriteDraw.h"

#include <vector>

namespace AdventureTesting {

using namespace Kavra::Graphics;

// One recorded draw. Of the colour only the alpha is kept, and the texture is a plain pointer that
// is not held, so it must still exist when a test looks into it.
struct DrawCall {
    enum Kind { Straight, Rotated, Transformed } kind;
    IKavraTexture* texture;
    KaRectF destination; // for Transformed: (x, y, pivot x, pivot y)
    KaRectF source;
    float alpha;
    float angle;
};

class RecordingDrawer final : public KaRefCounted<IKavraSpriteDraw> {
public:
    std::vector<DrawCall> calls;
    float color[4] = {1, 1, 1, 1};
    int resets = 0;

    KaResult Begin() override { return kKaOk; }
    KaResult End() override { return kKaOk; }
    // Back to opaque white, so an alpha set before the reset does not reach later draws. The count
    // lets a test see how often it was asked for.
    void ResetState() override
    {
        ++resets;
        color[0] = color[1] = color[2] = color[3] = 1;
    }
    void SetBlendMode(std::uint32_t) override {}
    // Fixed, whatever mode was set before.
    std::uint32_t GetBlendMode() const override { return kKaBlendAlpha; }
    void SetTextureMode(std::uint32_t) override {}
    std::uint32_t GetTextureMode() const override { return kKaTextureModulate; }
    void SetColor(const float* c) override
    {
        for (int i = 0; i < 4; ++i)
            color[i] = c[i];
    }
    const float* GetColor() const override { return color; }
    // Fills are not recorded, so the size of the list counts textured draws only.
    KaResult FillRect(const float*, const KaRectF*) override { return kKaOk; }
    KaResult FillRectGradient(const KaRectF*, const float*, const float*, const float*, const float*) override
    {
        return kKaOk;
    }
    KaResult Draw(IKavraTexture* texture, const KaRectF* destination, const KaRectF* source) override
    {
        // Both rectangles are copied through their pointers, so neither may be null here. The
        // angle is 0 for a straight draw.
        calls.push_back({DrawCall::Straight, texture, *destination, *source, color[3], 0});
        return kKaOk;
    }
    KaResult DrawRotated(IKavraTexture* texture, const KaRectF* destination, const KaRectF* source,
                         float angle) override
    {
        calls.push_back({DrawCall::Rotated, texture, *destination, *source, color[3], angle});
        return kKaOk;
    }
    KaResult DrawTransformed(IKavraTexture* texture, float x, float y, float sourceLeft, float sourceTop,
                             float sourceRight, float sourceBottom, float pivotX, float pivotY, float, float,
                             float angle) override
    {
        // The destination field carries the position and the pivot, so its right and bottom are
        // not edges. The two unnamed numbers before the angle are not recorded.
        calls.push_back({DrawCall::Transformed, texture, {x, y, pivotX, pivotY},
                         {sourceLeft, sourceTop, sourceRight, sourceBottom}, color[3], angle});
        return kKaOk;
    }
    void SetTransform(const float*) override {}
    // There is no transform to give back, so a caller must not read through the result.
    const float* GetTransform() const override { return nullptr; }
    void ResetTransform() override {}
};

} // namespace AdventureTesting
