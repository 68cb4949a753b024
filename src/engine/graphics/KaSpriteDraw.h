#pragma once
// The engine's sprite drawer: immediate quads with the fixed-function states, sent only
// when they differ from what the drawer last set.

#include "engine/graphics/IKavraSpriteDraw.h"

#include <array>

namespace platform::gl { class RenderDevice; }

namespace Kavra::Graphics {

class KaRenderer;

/// ARGB of four float channels: each times 255 (double), truncated, low 8 bits (so 1.5 wraps to 126).
std::uint32_t KaColorToArgb(const float* color);

class KaSpriteDraw final : public KaRefCounted<IKavraSpriteDraw> {
public:
    /// The renderer owns the drawer; no reference is taken.
    explicit KaSpriteDraw(KaRenderer* renderer);

    KaResult Begin() override;
    KaResult End() override;
    void ResetState() override;
    void SetBlendMode(std::uint32_t mode) override { blendMode_ = mode; }
    std::uint32_t GetBlendMode() const override { return blendMode_; }
    void SetTextureMode(std::uint32_t mode) override { textureMode_ = mode; }
    std::uint32_t GetTextureMode() const override { return textureMode_; }
    void SetColor(const float* color) override;
    const float* GetColor() const override { return color_.data(); }
    KaResult FillRect(const float* color, const KaRectF* rect) override;
    KaResult FillRectGradient(const KaRectF* rect, const float* topLeft, const float* topRight,
                              const float* bottomRight, const float* bottomLeft) override;
    KaResult Draw(IKavraTexture* texture, const KaRectF* destination, const KaRectF* source) override;
    KaResult DrawRotated(IKavraTexture* texture, const KaRectF* destination, const KaRectF* source,
                         float angle) override;
    KaResult DrawTransformed(IKavraTexture* texture, float x, float y, float sourceLeft, float sourceTop,
                             float sourceRight, float sourceBottom, float pivotX, float pivotY, float scaleX,
                             float scaleY, float angle) override;
    void SetTransform(const float* transform) override;
    const float* GetTransform() const override { return transform_.data(); }
    void ResetTransform() override;

private:
    struct PlainVertex {
        float x, y, z;
        std::uint32_t argb;
    };
    struct TexturedVertex {
        float x, y, z;
        std::uint32_t argb;
        float u, v;
    };

    ~KaSpriteDraw() override = default;
    platform::gl::RenderDevice* Device() const;
    void ApplyModes();
    void ApplyBlendMode(std::uint32_t mode);
    void ApplyTextureMode(std::uint32_t mode);
    void SetPlainPositions(const KaRectF& rect);
    void SetTexturedPositions(const KaRectF& rect);
    /// Positions and texel coordinates of a straight draw; null rectangles mean the whole texture.
    void LayOutTexturedQuad(IKavraTexture* texture, const KaRectF* destination, const KaRectF* source);
    /// Bind the texture and draw the textured quad; device failures are not reported.
    void DrawTexturedQuad(IKavraTexture* texture);
    KaResult DrawPlainQuad();
    template <class Vertex> void ApplyTransform(std::array<Vertex, 4>& quad) const;

    KaRenderer* renderer_;
    bool begun_ = false;
    std::uint32_t blendMode_ = 0, appliedBlendMode_ = 0;
    std::uint32_t textureMode_ = 0, appliedTextureMode_ = 0;
    std::array<float, 4> color_{1, 1, 1, 1};
    std::array<PlainVertex, 4> plainQuad_{};
    std::array<TexturedVertex, 4> texturedQuad_{};
    std::array<float, kKaSpriteTransformSize> transform_{};
    bool transformIsIdentity_ = true;
};

} // namespace Kavra::Graphics
