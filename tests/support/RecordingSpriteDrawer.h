#pragma once
// A sprite drawer that draws nothing and records what it is asked: every textured draw and
// every fill, with the blend mode and colour in force, and the drawer's state as a real
// drawer keeps it.

#include "engine/graphics/IKavraSpriteDraw.h"

#include <vector>

namespace Kavra::Testing {

struct RecordedDraw {
    Graphics::IKavraTexture* texture;
    Graphics::KaRectF destination;
    Graphics::KaRectF source;
    std::uint32_t blendMode;
    int sequence; ///< place among every draw and fill since the records were cleared
};

struct RecordedFill {
    Graphics::KaRectF rect;
    float color[4];
    std::uint32_t blendMode;
    int sequence;
};

/// A sprite drawn at a point with a pivot, scale and angle (the object passes' way of drawing).
struct RecordedTransformedDraw {
    Graphics::IKavraTexture* texture;
    float x, y;
    Graphics::KaRectF source;
    float pivotX, pivotY, scaleX, scaleY, angle;
    float color[4];
    int sequence;
};

class RecordingSpriteDrawer final : public Graphics::KaRefCounted<Graphics::IKavraSpriteDraw> {
public:
    std::vector<RecordedDraw> draws;
    std::vector<RecordedFill> fills;
    std::vector<RecordedTransformedDraw> transformed;
    std::uint32_t blendMode = Graphics::kKaBlendAlpha;
    std::uint32_t textureMode = Graphics::kKaTextureModulate;
    float color[4] = {1, 1, 1, 1};
    float colorAtFirstDraw[4] = {};
    int begins = 0, ends = 0, resets = 0;
    int nextSequence = 0;

    /// Forgets every draw and fill (between frames of a pump).
    void ClearRecords();

    Graphics::KaResult Begin() override;
    Graphics::KaResult End() override;
    void ResetState() override;
    void SetBlendMode(std::uint32_t mode) override { blendMode = mode; }
    std::uint32_t GetBlendMode() const override { return blendMode; }
    void SetTextureMode(std::uint32_t mode) override { textureMode = mode; }
    std::uint32_t GetTextureMode() const override { return textureMode; }
    void SetColor(const float* c) override;
    const float* GetColor() const override { return color; }
    Graphics::KaResult FillRect(const float* color, const Graphics::KaRectF* rect) override;
    Graphics::KaResult FillRectGradient(const Graphics::KaRectF*, const float*, const float*, const float*,
                                        const float*) override
    {
        return Graphics::kKaOk;
    }
    Graphics::KaResult Draw(Graphics::IKavraTexture* texture, const Graphics::KaRectF* destination,
                            const Graphics::KaRectF* source) override;
    Graphics::KaResult DrawRotated(Graphics::IKavraTexture*, const Graphics::KaRectF*, const Graphics::KaRectF*,
                                   float) override
    {
        return Graphics::kKaOk;
    }
    Graphics::KaResult DrawTransformed(Graphics::IKavraTexture* texture, float x, float y, float left, float top,
                                       float right, float bottom, float pivotX, float pivotY, float scaleX,
                                       float scaleY, float angle) override
    {
        transformed.push_back({texture, x, y, {left, top, right, bottom}, pivotX, pivotY, scaleX, scaleY, angle,
                               {color[0], color[1], color[2], color[3]}, nextSequence++});
        return Graphics::kKaOk;
    }
    void SetTransform(const float*) override {}
    const float* GetTransform() const override { return nullptr; }
    void ResetTransform() override {}
};

} // namespace Kavra::Testing
