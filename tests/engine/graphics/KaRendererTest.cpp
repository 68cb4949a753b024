// The renderer on the recording device: results, the state log, filters, targets,
// presenting, device loss and reset, shutdown and debug drawing.

#include "RecordingGraphicsFixture.h"
#include "TestPictures.h"

#include "engine/graphics/IKavraCamera.h"
#include "engine/graphics/IKavraTextureManager.h"
#include "engine/graphics/KaGraphicsObject.h"
#include "engine/graphics/KaRenderer.h"
#include "platform/Clock.h"

#include <atomic>
#include <thread>

#include <cmath>
#include <numbers>

namespace Kavra::Graphics::Testing {
namespace {

using RendererTest = RecordingGraphicsFixture;

// Index 4 is refused for writing and reading alike, and a null output is refused even for index 0.
// None of these calls may reach the device.
TEST_F(RendererTest, StateIndexOutOfRangeIsRefusedAndNotLogged)
{
    renderer->BeginStateRecording();
    EXPECT_EQ(renderer->SetState(4, true), kKaInvalidArgument);
    std::uint8_t value = 0;
    EXPECT_EQ(renderer->GetState(4, &value), kKaInvalidArgument);
    EXPECT_EQ(renderer->GetState(0, nullptr), kKaInvalidArgument);
    EXPECT_TRUE(device->log.empty());
}

TEST_F(RendererTest, RecordedStatesComeBackWithTheOldestSavedValue)
{
    std::uint8_t depth = 0;
    renderer->SetState(kKaStateDepthTest, true);
    renderer->BeginStateRecording();
    // Depth test goes 1, 0, 1 while recording, so the saved values are 1 and then 0. Restoring has
    // to end on the first one saved; ending on the newest would leave 0.
    renderer->SetState(kKaStateDepthTest, false);
    renderer->SetState(kKaStateDepthTest, true);
    renderer->SetState(kKaStateWireframe, true);
    renderer->RestoreRecordedStates();
    renderer->GetState(kKaStateDepthTest, &depth);
    EXPECT_EQ(depth, 1);
    // Starts at the opposite of the expected answer, so a GetState that wrote nothing would be
    // noticed.
    std::uint8_t wireframe = 1;
    renderer->GetState(kKaStateWireframe, &wireframe);
    EXPECT_EQ(wireframe, 0);
    EXPECT_EQ(device->Entries("FillMode").back(), "FillMode=3");

    // EndScene throws the log away without undoing it.
    renderer->BeginStateRecording();
    renderer->SetState(kKaStateDepthTest, false);
    renderer->EndScene();
    // Nothing is left to restore here, so depth test stays at the 0 set before EndScene.
    renderer->RestoreRecordedStates();
    renderer->GetState(kKaStateDepthTest, &depth);
    EXPECT_EQ(depth, 0);
}

TEST_F(RendererTest, TextureFilterKindsMapAndUnknownKindsMeanNone)
{
    const struct { std::uint32_t kind, answer; } cases[] = {{1, 1}, {2, 2}, {3, 3}, {7, 0}, {0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(renderer->SetTextureFilter(1, c.kind), kKaOk);
        EXPECT_EQ(renderer->GetTextureFilter(1), c.answer) << c.kind;
    }
    // Written to the device directly, past the renderer. Magnification 1 and minification 2
    // disagree, so no single kind describes the stage and the answer is 0.
    device->SetSamplerState(2, platform::gl::SamplerState::MagFilter, 1);
    device->SetSamplerState(2, platform::gl::SamplerState::MinFilter, 2);
    EXPECT_EQ(renderer->GetTextureFilter(2), 0u);
}

// The engine's clear bits are not the device's: 5, which is bits 1 and 4, arrives as 3, and bit 2
// arrives as 4. Passing the flags through unchanged would clear the wrong buffers.
TEST_F(RendererTest, ClearMapsItsBitsAndReportsARefusal)
{
    EXPECT_EQ(renderer->Clear(5, 0xFF000000, 1.0f, 0), kKaOk);
    EXPECT_EQ(renderer->Clear(2, 0, 1.0f, 0), kKaOk);
    EXPECT_EQ(device->Entries("Clear"), (std::vector<std::string>{"Clear=3", "Clear=4"}));
    device->clearFails = true;
    EXPECT_EQ(renderer->Clear(1, 0, 1.0f, 0), kKaInvalidArgument);
}

TEST_F(RendererTest, OnlyRenderTargetsCanBeBound)
{
    IKavraTexture* image = nullptr;
    const auto file = MakeDdsFile(2, 2, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
    ASSERT_EQ(renderer->GetTextureManager()->CreateTextureFromMemory(&image, file.data(), file.size()), kKaOk);
    // A texture made from a picture cannot be drawn into, and null is no way to unbind the target.
    // The frame the renderer already has bound is accepted again.
    EXPECT_EQ(renderer->SetRenderTarget(image), kKaInvalidArgument);
    EXPECT_EQ(renderer->SetRenderTarget(nullptr), kKaInvalidArgument);
    EXPECT_EQ(renderer->SetRenderTarget(renderer->GetRenderTarget()), kKaOk);
    EXPECT_EQ(renderer->GetRenderTarget()->GetWidth(), 1280u);
    EXPECT_EQ(renderer->GetRenderTarget()->GetHeight(), 720u);
    // Creation handed this reference to the test, so the test has to give it back.
    image->Release();
}

TEST_F(RendererTest, PresentStretchesTheFrameOntoTheBackBufferAndBindsTheFrameAgain)
{
    const KaRectF source{0, 0, 1280, 720};
    const KaRectF destination{0, 60, 1920, 1140};
    ASSERT_EQ(renderer->Present(&source, &destination), kKaOk);
    // The order matters: the back buffer is bound before the blit and the frame texture after it,
    // so that later drawing lands in the frame again.
    EXPECT_EQ(device->log.front(), "RenderTarget=backbuffer");
    EXPECT_EQ(device->log.back(), "RenderTarget=texture");
    // The viewport covers the whole back buffer, not the destination rectangle; the quad's corners
    // do the placing.
    EXPECT_NE(std::find(device->log.begin(), device->log.end(), "Viewport=1920x1080"), device->log.end());
    EXPECT_NE(std::find(device->log.begin(), device->log.end(), "AlphaBlend=0"), device->log.end());
    // The blit's quad: positions half a pixel up and left, the whole frame as texels.
    const auto& v = device->lastVertices;
    // Four corners of six floats each, clockwise from the top left. Floats 0 and 1 are the
    // position, 4 and 5 the texture coordinates. The half pixel turns the top edge 60 into 59.5
    // and the right edge 1920 into 1919.5.
    ASSERT_EQ(v.size(), 24u);
    const float expected[4][4] = {{-0.5f, 59.5f, 0, 0}, {1919.5f, 59.5f, 1, 0}, {1919.5f, 1139.5f, 1, 1}, {-0.5f, 1139.5f, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i * 6 + 0], expected[i][0]);
        EXPECT_FLOAT_EQ(v[i * 6 + 1], expected[i][1]);
        EXPECT_FLOAT_EQ(v[i * 6 + 4], expected[i][2]);
        EXPECT_FLOAT_EQ(v[i * 6 + 5], expected[i][3]);
    }
    KaViewport viewport;
    // Binding the frame again must also bring back its own viewport, 1280 wide instead of the back
    // buffer's 1920.
    graphics->GetViewport(&viewport);
    EXPECT_EQ(viewport.width, 1280u);
}

TEST_F(RendererTest, LostDeviceRefusesScenesUntilRestored)
{
    device->presentStatus = platform::gl::DeviceStatus::Lost;
    // The failed present is what marks the device as lost; from then on BeginScene refuses until a
    // RestoreDevice succeeds.
    EXPECT_EQ(renderer->Present(nullptr, nullptr), kKaFailed);
    EXPECT_TRUE(renderer->IsDeviceLost());
    EXPECT_EQ(renderer->BeginScene(), kKaFailed);

    // The device now reports that it can be reset, so each RestoreDevice below gets as far as the
    // reset and passes on its result. A driver error and an invalid call give different codes, and
    // after a failure the device still counts as lost, so the caller can try again.
    device->cooperativeStatus = platform::gl::DeviceStatus::NotReset;
    device->resetStatus = platform::gl::DeviceStatus::DriverError;
    EXPECT_EQ(renderer->RestoreDevice(nullptr), kKaResetFailed);
    EXPECT_TRUE(renderer->IsDeviceLost());
    device->resetStatus = platform::gl::DeviceStatus::InvalidCall;
    EXPECT_EQ(renderer->RestoreDevice(nullptr), kKaInvalidArgument);
    device->resetStatus = platform::gl::DeviceStatus::Ok;
    EXPECT_EQ(renderer->RestoreDevice(nullptr), kKaOk);
    EXPECT_FALSE(renderer->IsDeviceLost());
    EXPECT_EQ(renderer->BeginScene(), kKaOk);
}

// Null settings ask for a reset of a lost device. With a healthy one the call fails before
// anything is sent, whereas passing settings forces a reset.
TEST_F(RendererTest, RestoreWithoutSettingsOnAHealthyDeviceChangesNothing)
{
    EXPECT_EQ(renderer->RestoreDevice(nullptr), kKaFailed);
    EXPECT_TRUE(device->log.empty());
}

TEST_F(RendererTest, RestoreWithNewSizeKeepsTheFrameLogicalAndRemakesRenderTargets)
{
    IKavraTexture* target = nullptr;
    ASSERT_EQ(renderer->GetTextureManager()->CreateRenderTarget(&target, 64, 32, 0), kKaOk);
    // Copying the fixture's settings keeps the logical size at 1280x720; just the back buffer
    // shrinks.
    KaGraphicsSettings smaller = settings;
    smaller.backBufferWidth = 1024;
    smaller.backBufferHeight = 576;
    ASSERT_EQ(renderer->RestoreDevice(&smaller), kKaOk);
    EXPECT_EQ(device->Entries("Reset"), std::vector<std::string>{"Reset=1024x576"});
    EXPECT_EQ(device->GetPresentParameters().backBufferWidth, 1024u);
    EXPECT_EQ(renderer->GetSettings()->backBufferWidth, 1024u);
    EXPECT_EQ(renderer->GetRenderTarget()->GetWidth(), 1280u);
    EXPECT_EQ(renderer->GetRenderTarget()->GetHeight(), 720u);
    // The caller's pointer stays valid across the reset and keeps its size.
    EXPECT_EQ(target->GetWidth(), 64u);
    EXPECT_EQ(renderer->SetRenderTarget(target), kKaOk); // a new device texture stands behind it
    EXPECT_EQ(device->log.back(), "RenderTarget=texture");
    target->Release();
}

// A device object that, told of the reset, lets another thread try to make one more and
// watches whether that one gets into the registry before the reset is over.
class RacingObject final : public KaGraphicsObject {
public:
    explicit RacingObject(KaRenderer* renderer) : KaGraphicsObject(renderer), renderer_(renderer) {}
    void Finalize() override {}
    void OnLostDevice() override
    {
        // The worker starts while the reset is under way. Its object has to wait in the
        // constructor, so made_ turns true only after the registry has let it in. The object is
        // destroyed again when the lambda ends.
        worker_ = std::thread([this] {
            RacingLateObject late(renderer_);
            made_ = true;
        });
    }
    void OnResetDevice() override
    {
        // Give the worker ample time; it must still be waiting for the registry.
        for (int i = 0; i < 20 && !made_; ++i)
            platform::SleepMilliseconds(10);
        // A snapshot is needed because made_ turns true later anyway, as soon as the reset is
        // over.
        madeDuringReset_ = made_.load();
    }
    // Call this once, after a reset has started the worker and before the racer is destroyed:
    // joining a thread that never started throws, and destroying one still joinable ends the
    // program.
    void Join() { worker_.join(); }
    bool MadeDuringReset() const { return madeDuringReset_; }
    bool Made() const { return made_; }

private:
    struct RacingLateObject final : KaGraphicsObject {
        using KaGraphicsObject::KaGraphicsObject;
        void Finalize() override {}
    };
    KaRenderer* renderer_;
    std::thread worker_;
    // Atomic because the worker sets it while the resetting thread polls it.
    std::atomic<bool> made_{false};
    bool madeDuringReset_ = false;
};

TEST_F(RendererTest, NoDeviceObjectIsMadeWhileAResetRuns)
{
    RacingObject racer(static_cast<KaRenderer*>(renderer));
    // The settings are unchanged, but passing them at all makes the healthy device go through a
    // reset.
    ASSERT_EQ(renderer->RestoreDevice(&settings), kKaOk);
    racer.Join();
    // Both answers matter: the late object was kept out during the reset, yet it was made
    // afterwards, so the worker was delayed and not refused.
    EXPECT_FALSE(racer.MadeDuringReset());
    EXPECT_TRUE(racer.Made());
}

TEST_F(RendererTest, ShutdownReportsOtherHolders)
{
    // Stands for another holder. The shutdown reports it with kKaFailed but lets go of the texture
    // manager and the graphics object all the same.
    renderer->AddRef();
    EXPECT_EQ(renderer->ReleaseDeviceResources(), kKaFailed);
    EXPECT_EQ(renderer->GetTextureManager(), nullptr);
    EXPECT_EQ(renderer->GetGraphics(), nullptr);
    renderer->Release();
    // A second shutdown is allowed and succeeds now that the extra reference is gone.
    EXPECT_EQ(renderer->ReleaseDeviceResources(), kKaOk);
    renderer->Release();
    // The fixture's reference was given up just above; null makes TearDown leave the renderer
    // alone.
    renderer = nullptr;
}

TEST_F(RendererTest, DefaultCameraIsSelectedAndGivesItsProjection)
{
    IKavraCamera* camera = renderer->GetCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->GetFov(), std::numbers::pi_v<float> / 4);
    // The default camera is 4:3 although the fixture's frame is 16:9.
    EXPECT_FLOAT_EQ(camera->GetAspect(), 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(camera->GetFarZ(), 10000.0f);
    // Null selects the default camera, whose projection is then read back from the device.
    EXPECT_EQ(renderer->SetCamera(nullptr), kKaOk);
    platform::gl::Matrix4 projection;
    device->GetTransform(platform::gl::TransformKind::Projection, projection);
    // Device layout: the engine's m43 = -1 lands in row 3, column 4.
    EXPECT_FLOAT_EQ(projection[0], float(1.0 / std::tan(std::numbers::pi / 8) / (4.0 / 3.0)));
    EXPECT_FLOAT_EQ(projection[11], -1.0f);
    // near * far / (near - far) with a near plane of 1, about -1.0001.
    EXPECT_FLOAT_EQ(projection[14], 10000.0f / (1.0f - 10000.0f));
}

TEST_F(RendererTest, WorldTransformIsTransposedIntoDeviceRows)
{
    KaTransform transform;
    const float rotation[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::copy(std::begin(rotation), std::end(rotation), transform.r);
    transform.t[0] = 10, transform.t[1] = 11, transform.t[2] = 12;
    ASSERT_EQ(renderer->SetWorldTransform(&transform), kKaOk);
    platform::gl::Matrix4 world;
    device->GetTransform(platform::gl::TransformKind::World, world);
    // The rotation's columns become the device's rows, so 1, 4, 7 comes first, and the translation
    // fills the last row.
    EXPECT_EQ(world, (platform::gl::Matrix4{1, 4, 7, 0, 2, 5, 8, 0, 3, 6, 9, 0, 10, 11, 12, 1}));
    KaTransform back;
    ASSERT_EQ(renderer->GetWorldTransform(&back), kKaOk);
    // Reading back has to undo the transposition, or 1, 4, 7 would come out instead of 1, 2, 3.
    EXPECT_TRUE(std::equal(std::begin(back.r), std::end(back.r), rotation));
    EXPECT_FLOAT_EQ(back.t[2], 12);
}

TEST_F(RendererTest, BoxIsDrawnAsTwelveEdgesInOrder)
{
    // Just the extents are set; the expected corners show that a default box sits at the origin
    // along the axes.
    KaOrientedBox box;
    box.extents[0] = 1, box.extents[1] = 2, box.extents[2] = 3;
    ASSERT_EQ(renderer->DrawBox(&box, 0xFFFFFFFF), kKaOk);
    EXPECT_EQ(device->Entries("Draw"), std::vector<std::string>{"Draw kind=2 count=12 format=66"});
    const auto& v = device->lastVertices; // x, y, z, colour per point
    // Twelve edges of two points each, with no corner shared between edges, at four floats per
    // point. Edge n starts at point 2n, so point 16 opens the ninth edge.
    ASSERT_EQ(v.size(), 24u * 4);
    auto point = [&](int i) { return std::array<float, 3>{v[i * 4], v[i * 4 + 1], v[i * 4 + 2]}; };
    using P = std::array<float, 3>;
    EXPECT_EQ(point(0), (P{-1, -2, 3}));  // edge 0-1
    EXPECT_EQ(point(1), (P{1, -2, 3}));
    EXPECT_EQ(point(3), (P{1, -2, -3}));  // edge 1-5
    EXPECT_EQ(point(16), (P{-1, 2, 3}));  // edge 3-0
    EXPECT_EQ(point(17), (P{-1, -2, 3}));
    EXPECT_EQ(point(22), (P{-1, 2, -3})); // edge 7-4
    EXPECT_EQ(point(23), (P{-1, -2, -3}));
}

TEST_F(RendererTest, DebugGridLeavesDepthWriteAsItWas)
{
    std::uint8_t before = 0, after = 0;
    // The state is compared with its own earlier value, so the test does not depend on the
    // default.
    renderer->GetState(kKaStateDepthWrite, &before);
    ASSERT_EQ(renderer->DrawDebugGrid(0), kKaOk);
    renderer->GetState(kKaStateDepthWrite, &after);
    EXPECT_EQ(before, after);
    // The grid goes out as 31 separate draws.
    EXPECT_EQ(device->Entries("Draw").size(), 31u);
}

} // namespace
} // namespace Kavra::Graphics::Testing
