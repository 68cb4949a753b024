// The renderer drawing particle sets, geometry and meshes on the recording device.

#include "RecordingGraphicsFixture.h"

#include "engine/graphics/IKavraCamera.h"
#include "engine/graphics/IKavraFrame.h"
#include "engine/graphics/KaGeometry.h"
#include "engine/graphics/KaMatrixMath.h"
#include "engine/graphics/KaParticles.h"
#include "engine/graphics/KaSkinnedMesh.h"
#include "engine/graphics/KaStaticMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Kavra::Graphics {
namespace {

using Testing::RecordingGraphicsFixture;

// The tests call the renderer's draw operations and then question the recording device: which
// draws it logged, which render states and world matrix it was left with, and which vertices it
// got last. The fixture holds one particle set, made without a graphics object, and releases it
// before the base class takes the device down. Geometry and meshes are made by the test that needs
// them. Corners of a drawn particle are carried through the recorded world matrix and the camera's
// view to check their place.
class KaObjectDrawingTest : public RecordingGraphicsFixture {
protected:
    void TearDown() override
    {
        particles->Release();
        RecordingGraphicsFixture::TearDown();
    }

    std::uint32_t State(platform::gl::RenderState state)
    {
        // 99 is neither on nor off, so a state that can't be read fails the comparison instead of
        // passing by chance.
        std::uint32_t value = 99;
        device->GetRenderState(state, value);
        return value;
    }

    KaParticles* particles = new KaParticles(nullptr);
};

TEST_F(KaObjectDrawingTest, NewParticlesAreInvisibleDefaults)
{
    EXPECT_EQ(particles->GetParticles(), nullptr);
    EXPECT_EQ(particles->SetCount(3), 0u);
    EXPECT_EQ(particles->GetCount(), 3u);
    // With three particles the last index is 2; index 3 gives null.
    EXPECT_EQ(particles->GetParticle(3), nullptr);
    const KaParticle* p = particles->GetParticle(2);
    ASSERT_NE(p, nullptr);
    // Scale and alpha start at 1, so a particle needs only its visible flag and a position to
    // show.
    EXPECT_EQ(p->visible, 0);
    EXPECT_EQ(p->scaleX, 1.0f);
    EXPECT_EQ(p->alpha, 1.0f);
    EXPECT_EQ(p->uv[2][0], 1.0f);
    EXPECT_EQ(*particles->GetLighting(), 0u);
}

TEST_F(KaObjectDrawingTest, InvisibleParticlesDrawNothingAndLeaveLightingAndDepthWritesOn)
{
    particles->SetCount(2);
    *particles->GetLighting() = 0;
    EXPECT_EQ(renderer->DrawParticles(particles), kKaOk);
    EXPECT_TRUE(device->Entries("Draw").empty());
    // Both states must be on again after the call, even though the set has its lighting at 0 and
    // nothing was drawn.
    EXPECT_EQ(State(platform::gl::RenderState::Lighting), 1u);
    EXPECT_EQ(State(platform::gl::RenderState::DepthWrite), 1u);
}

TEST_F(KaObjectDrawingTest, AVisibleParticleIsAFanFacingTheCamera)
{
    particles->SetCount(2);
    // Particle 0 stays invisible, so the single draw expected below can only come from this one.
    KaParticle& p = *particles->GetParticle(1);
    p.visible = 1;
    p.x = 10, p.y = 20, p.z = 30;
    p.scaleX = 4, p.scaleY = 2;
    p.alpha = 0.5f;
    ASSERT_EQ(renderer->DrawParticles(particles), kKaOk);
    const auto draws = device->Entries("Draw");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_NE(draws[0].find("count=4"), std::string::npos) << draws[0];
    // Three floats for the position take 12 bytes and the colour 4, leaving 8 of the 24.
    EXPECT_EQ(device->lastStride, 24u);

    // Every corner lies in one plane at the particle's depth in view space, a scaled
    // distance from the centre: the square faces the camera.
    platform::gl::Matrix4 world{};
    device->GetTransform(platform::gl::TransformKind::World, world);
    KaMatrix view{};
    renderer->GetCamera()->GetViewMatrix(view);
    // The two matrices are laid out differently. The world matrix has its translation in elements
    // 12 to 14 and is applied to a row vector; the view has it in elements 3, 7 and 11 and is
    // applied to a column vector. Local z is 0, so elements 8 to 10 drop out.
    auto toView = [&](float x, float y) {
        float w[3];
        for (int c = 0; c < 3; ++c)
            w[c] = x * world[c] + y * world[4 + c] + world[12 + c];
        std::array<float, 3> v{};
        for (int r = 0; r < 3; ++r)
            v[r] = view[r * 4] * w[0] + view[r * 4 + 1] * w[1] + view[r * 4 + 2] * w[2] + view[r * 4 + 3];
        return v;
    };
    const auto centre = toView(0, 0);
    const auto corner = toView(2, 1); // (0.5, 0.5) scaled by (4, 2)
    EXPECT_NEAR(corner[2], centre[2], 1e-3);
    // A local offset of 2 is still 2 in view space, so the scale is in the vertices and the world
    // matrix only turns and moves.
    EXPECT_NEAR(corner[0] - centre[0], 2, 1e-3);
    EXPECT_NEAR(corner[1] - centre[1], 1, 1e-3);
    // Alpha 0.5 in the top byte of white (first vertex: x, y, z, colour, ...).
    std::uint32_t argb = 0;
    // The colour's bits sit among the vertex data, so they are copied unchanged rather than
    // converted as a number.
    std::memcpy(&argb, &device->lastVertices[3], 4);
    // 0.5 * 255 = 127.5 is cut down to 127, which is 0x7F.
    EXPECT_EQ(argb, 0x7FFFFFFFu);
}

TEST_F(KaObjectDrawingTest, GeometryAndMeshesDrawTheirEmptyHierarchies)
{
    EXPECT_EQ(renderer->DrawGeometry(nullptr), kKaInvalidArgument);
    auto* geometry = new KaGeometry(graphics);
    // A child and its sibling, both without content, make the renderer walk down and across the
    // tree. The world matrix must be identity afterwards.
    geometry->GetRootFrame()->CreateChild()->CreateSibling();
    EXPECT_EQ(renderer->DrawGeometry(geometry), kKaOk);
    platform::gl::Matrix4 world{};
    device->GetTransform(platform::gl::TransformKind::World, world);
    EXPECT_EQ(world, platform::gl::IdentityMatrix());
    geometry->Release();

    // A null mesh gives another error code than null geometry does above.
    EXPECT_EQ(renderer->DrawMesh(nullptr), kKaCreateFailed);
    auto* still = new KaStaticMesh(graphics);
    auto* skinned = new KaSkinnedMesh(graphics);
    EXPECT_EQ(still->GetKind(), 1u);
    EXPECT_EQ(skinned->GetKind(), 2u);
    // Empty meshes fail to draw, whereas the empty geometry above succeeds.
    EXPECT_EQ(renderer->DrawMesh(still), kKaFailed);
    EXPECT_EQ(renderer->DrawMesh(skinned), kKaFailed);
    still->Release();
    skinned->Release();
}

} // namespace
} // namespace Kavra::Graphics
