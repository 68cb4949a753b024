#pragma once
// The 2D drawer: filled, gradient and textured rectangles, straight, rotated or
// transformed, with four blend modes and three texture modes.

#include "engine/graphics/IKavraRefCountObject.h"
#include "engine/graphics/KaRectF.h"
#include "engine/graphics/KaResult.h"

#include <cstdint>

namespace Kavra::Graphics {

class IKavraTexture;

enum KaBlendMode : std::uint32_t { kKaBlendOpaque = 1, kKaBlendAlpha = 2, kKaBlendAdditive = 3, kKaBlendScreen = 4 };
enum KaTextureMode : std::uint32_t {
    kKaTextureModulate = 1,       ///< texture x colour
    kKaTextureAdd = 2,            ///< texture + colour
    kKaTextureAlphaReplicate = 3, ///< each texel's colour times its own alpha
};

/// Twelve floats, three rows of four for column vectors: x' = m[0]x + m[1]y + m[2]z + m[3], ...
constexpr int kKaSpriteTransformSize = 12;

class IKavraSpriteDraw : public IKavraRefCountObject {
public:
    /// Starts the 2D pass and sends the mode states; kKaFailed when already begun.
    virtual KaResult Begin() = 0;
    /// Ends the pass; always 0.
    virtual KaResult End() = 0;
    /// Blend mode 2, texture mode 1, colour white.
    virtual void ResetState() = 0;
    virtual void SetBlendMode(std::uint32_t mode) = 0;
    virtual std::uint32_t GetBlendMode() const = 0;
    virtual void SetTextureMode(std::uint32_t mode) = 0;
    virtual std::uint32_t GetTextureMode() const = 0;
    /// Red, green, blue, alpha.
    virtual void SetColor(const float* color) = 0;
    virtual const float* GetColor() const = 0;
    /// One colour over the rectangle (null: the whole logical screen); kKaFailed when the device refuses.
    virtual KaResult FillRect(const float* color, const KaRectF* rect) = 0;
    /// One colour per corner, always alpha-blended and modulated; the rectangle must not be null.
    virtual KaResult FillRectGradient(const KaRectF* rect, const float* topLeft, const float* topRight,
                                      const float* bottomRight, const float* bottomLeft) = 0;
    /// The source texels (null: all) onto the destination pixels (null: the texture's size at
    /// the origin); kKaFailed for a null texture.
    virtual KaResult Draw(IKavraTexture* texture, const KaRectF* destination, const KaRectF* source) = 0;
    /// As Draw, turned by angle radians about the destination's centre (clockwise on screen).
    virtual KaResult DrawRotated(IKavraTexture* texture, const KaRectF* destination, const KaRectF* source,
                                 float angle) = 0;
    /// The source rectangle scaled and turned about the pivot (source pixels from its
    /// top-left corner), with the pivot placed at (x, y); kKaFailed for a null texture.
    virtual KaResult DrawTransformed(IKavraTexture* texture, float x, float y, float sourceLeft, float sourceTop,
                                     float sourceRight, float sourceBottom, float pivotX, float pivotY,
                                     float scaleX, float scaleY, float angle) = 0;
    /// The transform applied to the positions of the following draws.
    virtual void SetTransform(const float* transform) = 0;
    virtual const float* GetTransform() const = 0;
    /// Back to the identity.
    virtual void ResetTransform() = 0;
};

} // namespace Kavra::Graphics
