// The camera's matrices: defaults, the view of the target and the projection's elements.

#include "engine/graphics/KaCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Kavra::Graphics {
namespace {

/// matrix (row order, column vectors) times (x, y, z, 1).
std::array<float, 4> Transform(const KaMatrix& m, float x, float y, float z)
{
    std::array<float, 4> out{};
    for (int r = 0; r < 4; ++r)
        out[r] = m[r * 4] * x + m[r * 4 + 1] * y + m[r * 4 + 2] * z + m[r * 4 + 3];
    return out;
}

class KaCameraTest : public ::testing::Test {
protected:
    void TearDown() override { camera->Release(); }
    KaCamera* camera = new KaCamera(nullptr);
};

TEST_F(KaCameraTest, NewCameraLooksAtTheOriginFromItsDefaultPlace)
{
    EXPECT_FLOAT_EQ(camera->GetFov(), std::numbers::pi_v<float> / 4);
    EXPECT_FLOAT_EQ(camera->GetAspect(), 4.0f / 3);
    EXPECT_FLOAT_EQ(camera->GetNearZ(), 1);
    EXPECT_FLOAT_EQ(camera->GetFarZ(), 10000);
    EXPECT_FALSE(camera->IsOrthographic());
    KaMatrix view{};
    camera->GetViewMatrix(view);
    const auto target = Transform(view, 0, 0, 0);
    EXPECT_NEAR(target[0], 0, 1e-3);
    EXPECT_NEAR(target[1], 0, 1e-3);
    EXPECT_NEAR(target[2], -std::sqrt(160.0f * 160 + 90 * 90 + 160 * 160), 1e-3); // about -243.52
    // The camera itself sits at the view's origin.
    const auto eye = Transform(view, 160, 90, 160);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(eye[i], 0, 1e-3);
}

TEST_F(KaCameraTest, ProjectionIsPerspectiveWhateverTheOrthographicFlag)
{
    camera->SetPerspective(std::numbers::pi_v<float> / 2, 2.0f, 1.0f, 101.0f);
    KaMatrix before{};
    camera->GetProjectionMatrix(before);
    // y = 1 / tan(pi / 4) = 1: m11 = y / aspect, m22 = y, m33 = f / (n - f), m34 = n f / (n - f), m43 = -1.
    const KaMatrix expected = {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 101.0f / -100, 101.0f / -100, 0, 0, -1, 0};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(before[i], expected[i], 1e-6) << i;

    camera->SetOrthographic(true);
    EXPECT_TRUE(camera->IsOrthographic());
    KaMatrix after{};
    camera->GetProjectionMatrix(after);
    EXPECT_EQ(after, before);
    camera->SetPerspective(1, 1, 1, 2);
    EXPECT_FALSE(camera->IsOrthographic());
}

} // namespace
} // namespace Kavra::Graphics
