#pragma once
// A set of camera-facing textured squares the renderer draws.

#include "engine/graphics/IKavraRenderObject.h"

#include <cstdint>

namespace Kavra::Graphics {

class IKavraTexture;

/// One particle, with the defaults SetCount writes.
struct KaParticle {
    std::uint8_t visible = 0;
    float x = 0, y = 0, z = 0;
    float angleA = 0, angleB = 0, angleC = 0; ///< radians: about x, y and z
    float scaleX = 1, scaleY = 1, scaleZ = 1;
    float red = 1, green = 1, blue = 1;
    float alpha = 1;
    float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}}; ///< corners 1 to 4
};

class IKavraParticles : public IKavraRenderObject {
public:
    /// count particles with the defaults (none for 0); answers 0.
    virtual std::uint32_t SetCount(std::uint32_t count) = 0;
    /// Reserved; answers 0.
    virtual std::uint32_t Reserved(std::uint32_t value) = 0;
    virtual std::uint32_t GetCount() const = 0;
    /// The array; null when the count is 0.
    virtual KaParticle* GetParticles() = 0;
    /// The particle; null when index is not below the count.
    virtual KaParticle* GetParticle(std::uint32_t index) = 0;
    /// Keeps a reference to the texture (null allowed).
    virtual void SetTexture(IKavraTexture* texture) = 0;
    virtual IKavraTexture* GetTexture() const = 0;
    /// The lighting flag (0: lighting off while drawing), for the caller to change.
    virtual std::uint32_t* GetLighting() = 0;
};

} // namespace Kavra::Graphics
