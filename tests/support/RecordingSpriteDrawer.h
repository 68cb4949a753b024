#pragma once
// A sprite drawer that draws nothing and records what it is asked: every textured draw
// (straight, rotated or transformed) and every fill, with the blend mode and colour in force,
// and the drawer's state as a real drawer keeps it.

#include "engine/graphics/IKavraSpriteDraw.h"

#include <array>
#include <vector>

namespace Kavra::Testing {

struct RecordedDraw {
    enum Kind { Straight, Rotated, Transformed };

    Graphics::IKavraTexture* texture;
    /// Straight and rotated draws: the destination rectangle; transformed ones: (x, y, x, y).
    Graphics::KaRectF destination;
    Graphics::KaRectF source;
    std::uint32_t blendMode;
    int sequence; ///< place among every draw and fill since the records were cleared
    Kind kind = Straight;
    std::array<float, 4> color{}; ///< the drawer's colour at the draw
    float angle = 0;
    /// Transformed draws: the pivot in source pixels and the scale.
    float pivotX = 0, pivotY = 0, scaleX = 1, scaleY = 1;
};

struct RecordedFill {
    Graphics::KaRectF rect;
    float color[4];
    std::uint32_t blendMode;
    int sequence;
};

class RecordingSpriteDrawer final : public Graphics::KaRefCounted<Graphics::IKavraSpriteDraw> {
public:
    std::vector<RecordedDraw> draws;
    std::vector<RecordedFill> fills;
    std::uint32_t blendMode = Graphics::kKaBlendAlpha;
    std::uint32_t textureMode = Graphics::kKaTextureModulate;
    float color[4] = {1, 1, 1, 1};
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
    Graphics::KaResult DrawRotated(Graphics::IKavraTexture* texture, const Graphics::KaRectF* destination,
                                   const Graphics::KaRectF* source, float angle) override;
    Graphics::KaResult DrawTransformed(Graphics::IKavraTexture* texture, float x, float y, float sourceLeft,
                                       float sourceTop, float sourceRight, float sourceBottom, float pivotX,
                                       float pivotY, float scaleX, float scaleY, float angle) override;
    void SetTransform(const float* transform) override;
    const float* GetTransform() const override { return transform; }
    void ResetTransform() override;

    float transform[Graphics::kKaSpriteTransformSize] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

private:
    RecordedDraw& Record(Graphics::IKavraTexture* texture, const Graphics::KaRectF& destination,
                         const Graphics::KaRectF& source, RecordedDraw::Kind kind);
};

} // namespace Kavra::Testing
