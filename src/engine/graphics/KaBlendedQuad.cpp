/*
 * Draws one textured, alpha-blended quad straight on the device. The call saves the three blend
 * states and the world matrix, sets up stage 0 and draws, then puts the saved values back whatever
 * the draw answered. The stage operations and the vertex format stay as set here.
 */
#include "engine/graphics/KaBlendedQuad.h"

#include <iterator>

namespace Kavra::Graphics {

namespace {

using namespace platform::gl;

/// The render states the draw changes and puts back.
constexpr RenderState kSavedStates[] = {RenderState::AlphaBlend, RenderState::SrcBlend, RenderState::DestBlend};

} // namespace

bool KaDrawBlendedQuad(RenderDevice& device, DeviceTexture* texture, const KaQuadVertex (&strip)[4],
                       const Matrix4& world)
{
    // The values are read before the first change below. A state added to kSavedStates is saved
    // and restored by the same two loops.
    std::uint32_t saved[std::size(kSavedStates)] = {};
    for (std::size_t i = 0; i < std::size(kSavedStates); ++i)
        device.GetRenderState(kSavedStates[i], saved[i]);
    Matrix4 savedWorld = IdentityMatrix();
    device.GetTransform(TransformKind::World, savedWorld);

    device.SetTexture(0, texture);
    device.SetStageState(0, StageState::ColorOp, kOpModulate);
    device.SetStageState(0, StageState::ColorArg1, kArgTexture);
    device.SetStageState(0, StageState::ColorArg2, kArgDiffuse);
    device.SetStageState(0, StageState::AlphaOp, kOpModulate);
    device.SetStageState(0, StageState::AlphaArg1, kArgTexture);
    device.SetStageState(0, StageState::AlphaArg2, kArgDiffuse);
    device.SetRenderState(RenderState::AlphaBlend, 1);
    device.SetRenderState(RenderState::SrcBlend, kBlendSrcAlpha);
    device.SetRenderState(RenderState::DestBlend, kBlendInvSrcAlpha);
    device.SetTransform(TransformKind::World, world);
    device.SetVertexFormat(kVertexPositionColorUv);
    // Four strip vertices make two triangles, from vertices 0, 1, 2 and 1, 2, 3. The answer is
    // kept so that the restoring below also runs after a refused draw.
    const bool drawn = device.DrawUserPrimitives(PrimitiveKind::TriangleStrip, 2, strip, sizeof(KaQuadVertex));

    device.SetTexture(0, nullptr);
    device.SetTransform(TransformKind::World, savedWorld);
    for (std::size_t i = 0; i < std::size(kSavedStates); ++i)
        device.SetRenderState(kSavedStates[i], saved[i]);
    return drawn;
}

} // namespace Kavra::Graphics
