/*
 * Draws geometry, meshes and particle sets for the renderer, reaching the device through the
 * renderer's graphics object. Only particles produce primitives here; the frame walk and the mesh
 * call just give their results. For a particle set, the shared states and texture are set once,
 * then each visible particle gets its own fan, world matrix and draw call. The particle's rotation
 * is combined with the inverse of the camera's, so an unrotated particle faces the viewer.
 */
#include "engine/graphics/KaObjectDrawing.h"

#include "engine/graphics/IKavraCamera.h"
#include "engine/graphics/IKavraFrame.h"
#include "engine/graphics/IKavraGeometry.h"
#include "engine/graphics/IKavraGraphics.h"
#include "engine/graphics/IKavraMesh.h"
#include "engine/graphics/IKavraParticles.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraTexture.h"
#include "engine/graphics/KaMatrixMath.h"
#include "platform/gl/RenderDevice.h"

#include <cmath>

namespace Kavra::Graphics {

namespace {

using platform::gl::RenderState;

/// A particle vertex as the device takes it (its normal only matters to lighting, which
/// the device does not compute).
struct ParticleVertex {
    // The field order has to agree with kVertexPositionColorUv, the format set before drawing, and
    // the struct's size is passed as the stride.
    float x, y, z;
    std::uint32_t argb;
    float u, v;
};

// Centre, four corners and the first corner again to close the fan; a fan of 6 vertices makes 6 -
// 2 = 4 triangles.
constexpr int kFanVertices = 6;
constexpr std::uint32_t kFanTriangles = 4;
/// The unit square around the centre: centre, then corners 1, 2, 3, 4 and 1 again.
constexpr float kFanPositions[kFanVertices][2] = {{0, 0}, {-0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
// Index into the particle's uv for each fan vertex; -1 marks the centre, which has no uv of its
// own.
constexpr int kFanCorner[kFanVertices] = {-1, 0, 1, 2, 3, 0};

using Matrix3 = std::array<std::array<float, 3>, 3>;

Matrix3 Multiply(const Matrix3& a, const Matrix3& b)
{
    Matrix3 out{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                out[r][c] += a[r][k] * b[k][c];
    return out;
}

/// Rz(c) * Rx(a) * Ry(b) for column vectors.
Matrix3 ParticleRotation(const KaParticle& p)
{
    const float ca = std::cos(p.angleA), sa = std::sin(p.angleA);
    const float cb = std::cos(p.angleB), sb = std::sin(p.angleB);
    const float cc = std::cos(p.angleC), sc = std::sin(p.angleC);
    const Matrix3 rz = {{{cc, -sc, 0}, {sc, cc, 0}, {0, 0, 1}}};
    const Matrix3 rx = {{{1, 0, 0}, {0, ca, -sa}, {0, sa, ca}}};
    const Matrix3 ry = {{{cb, 0, sb}, {0, 1, 0}, {-sb, 0, cb}}};
    // Applied to a column vector from right to left: first about y by angleB, then about x by
    // angleA, then about z by angleC.
    return Multiply(Multiply(rz, rx), ry);
}

/// The world matrix in the device's row-vector layout: rotation Vt * M, then the position.
platform::gl::Matrix4 ParticleWorld(const KaMatrix& view, const KaParticle& p)
{
    Matrix3 viewTransposed{};
    // The transpose of a rotation is its inverse, so this cancels the camera's rotation. The
    // view's translation column is left out.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            viewTransposed[r][c] = view[c * 4 + r];
    const Matrix3 rotation = Multiply(viewTransposed, ParticleRotation(p));
    platform::gl::Matrix4 world{};
    // The indices are swapped to turn the column-vector rotation into the row-vector layout, where
    // the position sits in elements 12 to 14.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            world[r * 4 + c] = rotation[c][r];
    world[12] = p.x;
    world[13] = p.y;
    world[14] = p.z;
    world[15] = 1;
    return world;
}

void FillFan(const KaParticle& p, ParticleVertex (&fan)[kFanVertices])
{
    // Alpha has to lie in 0..1, as a float outside the byte's range has no defined conversion. The
    // fraction is cut off: 0.5 gives 127 and the colour 0x7FFFFFFF.
    const std::uint32_t argb = std::uint32_t(std::uint8_t(p.alpha * 255.0f)) << 24 | 0x00FFFFFF;
    for (int i = 0; i < kFanVertices; ++i) {
        float u, v;
        if (kFanCorner[i] < 0) { // the centre: the middle of corners 2 and 4
            u = (p.uv[1][0] + p.uv[3][0]) * 0.5f;
            v = (p.uv[1][1] + p.uv[3][1]) * 0.5f;
        } else {
            u = p.uv[kFanCorner[i]][0];
            v = p.uv[kFanCorner[i]][1];
        }
        // The square stays centred on the particle's position: a scaleX of 10 spans -5 to 5.
        fan[i] = {kFanPositions[i][0] * p.scaleX, kFanPositions[i][1] * p.scaleY, 0, argb, u, v};
    }
}

platform::gl::RenderDevice* DeviceOf(IKavraRenderer* renderer)
{
    IKavraGraphics* graphics = renderer ? renderer->GetGraphics() : nullptr;
    return graphics ? graphics->GetDevice() : nullptr;
}

} // namespace

bool KaDrawFrameTree(IKavraRenderer* renderer, IKavraFrame* frame)
{
    // Mesh containers carry no mesh in this engine (nothing loads one): walking them draws nothing.
    for (KaMeshContainer* container = frame->GetMeshContainer(); container; container = container->next) {
    }
    // The recursion runs along siblings as well as down, so stack depth grows with the length of a
    // child list. Started at a frame that is not a root, it also takes in the siblings after it.
    if (IKavraFrame* sibling = frame->GetNextSibling(); sibling && !KaDrawFrameTree(renderer, sibling))
        return false;
    if (IKavraFrame* child = frame->GetFirstChild(); child && !KaDrawFrameTree(renderer, child))
        return false;
    return true;
}

KaResult KaDrawGeometry(IKavraRenderer* renderer, IKavraGeometry* geometry)
{
    if (!geometry)
        return kKaInvalidArgument;
    if (IKavraFrame* root = geometry->GetRootFrame())
        KaDrawFrameTree(renderer, root);
    // Without a device this step is skipped and the answer is still kKaOk.
    if (platform::gl::RenderDevice* device = DeviceOf(renderer))
        device->SetTransform(platform::gl::TransformKind::World, platform::gl::IdentityMatrix());
    return kKaOk;
}

KaResult KaDrawMesh(IKavraRenderer*, IKavraBaseMesh* mesh)
{
    if (!mesh)
        return kKaCreateFailed;
    const std::uint32_t kind = mesh->GetKind();
    if ((kind != kKaMeshStatic && kind != kKaMeshSkinned) || !mesh->HasHierarchy())
        return kKaFailed;
    return kKaOk; // an animated hierarchy would be drawn here
}

KaResult KaDrawParticles(IKavraRenderer* renderer, IKavraParticles* particles)
{
    platform::gl::RenderDevice* device = DeviceOf(renderer);
    if (!device || !particles)
        return kKaFailed;
    // Without a camera the identity stays, and unrotated squares lie in the world's xy plane.
    KaMatrix view = KaIdentityMatrix();
    if (IKavraCamera* camera = renderer->GetCamera())
        camera->GetViewMatrix(view);
    IKavraTexture* texture = particles->GetTexture();
    // A texture without data, or one whose data is a render target, is not used; stage 0 is then
    // given null.
    const bool loadedImage = texture && texture->GetTextureData() && texture->GetTextureData()->IsRenderTarget() == 0;
    renderer->SetTexture(0, loadedImage ? texture : nullptr);
    device->SetVertexShader(nullptr);
    device->SetVertexFormat(platform::gl::kVertexPositionColorUv);
    // Blended squares overlap, and a depth write from one would hide those drawn later behind it.
    // The depth test itself is left alone.
    device->SetRenderState(RenderState::DepthWrite, 0);
    device->SetRenderState(RenderState::Lighting, *particles->GetLighting() ? 1 : 0);

    // Null for an empty set, hence the test of all in the loop condition.
    KaParticle* all = particles->GetParticles();
    for (std::uint32_t i = 0; all && i < particles->GetCount(); ++i) {
        const KaParticle& p = all[i];
        if (!p.visible)
            continue;
        ParticleVertex fan[kFanVertices];
        FillFan(p, fan);
        // The fan is only scaled around the origin, so rotation and position must be set anew
        // before each draw.
        device->SetTransform(platform::gl::TransformKind::World, ParticleWorld(view, p));
        if (!device->DrawUserPrimitives(platform::gl::PrimitiveKind::TriangleFan, kFanTriangles, fan, sizeof(ParticleVertex)))
            return kKaFailed; // lighting and depth writes stay as set
    }
    // Both go to a fixed 1, the value SetInitialStates gives them; what was set before the call is
    // not restored.
    device->SetRenderState(RenderState::Lighting, 1);
    device->SetRenderState(RenderState::DepthWrite, 1);
    return kKaOk;
}

} // namespace Kavra::Graphics
