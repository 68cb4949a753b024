#pragma once
// One textured quad drawn with alpha blending (texture x vertex colour) under a world
// matrix, putting back the blend states and the world matrix it changes. The movie player
// and the debug font draw their pictures with it.

#include "platform/gl/RenderDevice.h"

#include <cstdint>

namespace Kavra::Graphics {

/// x, y, z, ARGB, u, v: the device's layout kVertexPositionColorUv.
struct KaQuadVertex {
    float x, y, z;
    std::uint32_t argb;
    float u, v;
};

/// Draws the strip of four vertices with texture stage 0 (unbound afterwards); false when
/// the device refuses the draw.
bool KaDrawBlendedQuad(platform::gl::RenderDevice& device, platform::gl::DeviceTexture* texture,
                       const KaQuadVertex (&strip)[4], const platform::gl::Matrix4& world);

} // namespace Kavra::Graphics
