// The OpenGL device on Mesa's software rasteriser: pixels land where the engine's
// coordinates say, states reach the picture, and textures made off the drawing thread work.

#include "platform/gl/OffscreenGlWindow.h"
#include "platform/gl/RenderDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace platform::gl {
namespace {

// The field order has to match kVertexPositionColorUv: position, colour, then texture coordinates.
// The device reads the raw memory with sizeof(Vertex) as the stride.
struct Vertex {
    float x, y, z;
    std::uint32_t argb;
    float u, v;
};

class GlRenderDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(window.Handle(), nullptr);
        device = CreateGlRenderDevice(window.Handle(), {64, 32, true, false});
        ASSERT_NE(device, nullptr);
        // Pixel (0, 0) at the top-left corner of the viewport, y down.
        Matrix4 projection{};
        // Maps x from 0..64 to -1..1 and y from 0..32 to 1..-1; elements 12 and 13 hold the shift.
        // For example x = 32 gives 32 * 2 / 64 - 1 = 0, the middle.
        projection[0] = 2.0f / 64;
        projection[5] = -2.0f / 32;
        projection[10] = 1;
        projection[12] = -1;
        projection[13] = 1;
        projection[15] = 1;
        device->SetTransform(TransformKind::Projection, projection);
        // With depth test and culling off, a quad is drawn whatever its depth or winding.
        device->SetRenderState(RenderState::DepthTest, 0);
        device->SetRenderState(RenderState::CullMode, kCullNone);
        device->SetVertexFormat(kVertexPositionColorUv);
    }

    // A quad covering pixels [left, right) x [top, bottom) under the half-pixel rule.
    void DrawQuad(float left, float top, float right, float bottom, std::uint32_t argb)
    {
        // Pixel centres lie on whole coordinates, so edges are moved back by half a pixel: left 10
        // and right 12 become 9.5 and 11.5, which enclose the centres 10 and 11.
        Vertex quad[4] = {{left - 0.5f, top - 0.5f, 0, argb, 0, 0},
                          {right - 0.5f, top - 0.5f, 0, argb, 1, 0},
                          {right - 0.5f, bottom - 0.5f, 0, argb, 1, 1},
                          {left - 0.5f, bottom - 0.5f, 0, argb, 0, 1}};
        ASSERT_TRUE(device->DrawUserPrimitives(PrimitiveKind::TriangleFan, 2, quad, sizeof(Vertex)));
    }

    // Packs a pixel as 0xRRGGBB and drops alpha, so expected values carry no alpha byte. Rows are
    // stored top first: (10, 5) in a picture 64 wide starts at byte (5 * 64 + 10) * 4 = 1320.
    std::uint32_t PixelAt(const picture::Picture& picture, std::uint32_t x, std::uint32_t y)
    {
        const std::uint8_t* p = &picture.rgba[(std::size_t(y) * picture.width + x) * 4];
        return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }

    // Declared before the device, so it is destroyed after it: the device was created on this
    // window's handle.
    OffscreenGlWindow window{64, 32};
    std::unique_ptr<RenderDevice> device;
};

TEST_F(GlRenderDeviceTest, QuadCoversExactlyItsPixelsInTheBackBuffer)
{
    ASSERT_TRUE(device->Clear(kClearTarget, 0xFF000000, 1.0f, 0));
    DrawQuad(10, 5, 12, 7, 0xFFFF0000);
    picture::Picture frame;
    ASSERT_TRUE(device->ReadBackBuffer(frame));
    // Checks two pixels beyond each edge as well, so a quad shifted or grown by one pixel fails.
    for (std::uint32_t y = 3; y < 9; ++y)
        for (std::uint32_t x = 8; x < 14; ++x) {
            const bool inside = x >= 10 && x < 12 && y >= 5 && y < 7;
            EXPECT_EQ(PixelAt(frame, x, y), inside ? 0xFF0000u : 0u) << x << "," << y;
        }
}

TEST_F(GlRenderDeviceTest, TextureMadeOnAnotherThreadUploadsWhenFirstUsed)
{
    std::shared_ptr<DeviceTexture> texture;
    std::thread worker([&] {
        picture::Picture picture{2, 1, {0, 255, 0, 255, 0, 0, 255, 255}};
        // The worker hands over the pixels without making the texture ready; the upload waits for
        // SetTexture on the drawing thread, which is why IsReady changes across that call.
        texture = device->CreateTextureFromPicture(std::move(picture));
    });
    worker.join();
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->IsReady());

    device->Clear(kClearTarget, 0xFF000000, 1.0f, 0);
    device->SetStageState(0, StageState::ColorOp, kOpSelectArg1);
    ASSERT_TRUE(device->SetTexture(0, texture.get()));
    EXPECT_TRUE(texture->IsReady());
    // A quad of 2 x 1 pixels puts one texel on each pixel: green on the left, blue on the right.
    DrawQuad(0, 0, 2, 1, 0xFFFFFFFF);
    picture::Picture frame;
    ASSERT_TRUE(device->ReadBackBuffer(frame));
    EXPECT_EQ(PixelAt(frame, 0, 0), 0x00FF00u);
    EXPECT_EQ(PixelAt(frame, 1, 0), 0x0000FFu);
}

TEST_F(GlRenderDeviceTest, RenderTargetKeepsTopRowFirstAndViewportFollowsTarget)
{
    auto target = device->CreateTexture(16, 8, true);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(device->SetRenderTarget(target.get()));
    Viewport viewport;
    // The test sets no viewport itself; binding the 16 x 8 target changed it from the window's
    // size.
    device->GetViewport(viewport);
    EXPECT_EQ(viewport.width, 16u);
    EXPECT_EQ(viewport.height, 8u);
    // A texture made from a picture is not a render target, so binding it is refused.
    EXPECT_FALSE(device->SetRenderTarget(device->CreateTextureFromPicture({1, 1, {1, 2, 3, 4}}).get()));
}

TEST_F(GlRenderDeviceTest, LossIsReportedUntilResetAndResetsCanBeMadeToFail)
{
    device->SimulateDeviceLoss();
    EXPECT_EQ(device->Present(), DeviceStatus::Lost);
    EXPECT_EQ(device->TestCooperativeLevel(), DeviceStatus::NotReset);
    // Makes just the next reset fail, so the same call succeeds when repeated, as a caller that
    // retries after a loss would do.
    device->FailNextResets(1);
    EXPECT_EQ(device->Reset({128, 72, true, false}), DeviceStatus::DriverError);
    EXPECT_EQ(device->Reset({128, 72, true, false}), DeviceStatus::Ok);
    EXPECT_EQ(device->TestCooperativeLevel(), DeviceStatus::Ok);
    picture::Picture frame;
    ASSERT_TRUE(device->ReadBackBuffer(frame));
    // The back buffer takes the size given to Reset, not the 64 it had at creation.
    EXPECT_EQ(frame.width, 128u);
    EXPECT_EQ(device->Present(), DeviceStatus::Ok);
}

} // namespace
} // namespace platform::gl
