/*
 * Owns a share of the render device and turns the engine's calls into device calls. A device must
 * come from Initialize or SetDevice before the create, viewport and matrix calls work; until then
 * they answer an error. Initialize gets its device from the factory, then sets the viewport, the
 * starting render states and a default projection and view, all of which later calls can replace.
 * Projection and view matrices arrive laid out for column vectors and are transposed on the way to
 * the device, while a world matrix goes through unchanged.
 */
#include "engine/graphics/KaGraphics.h"

#include "engine/graphics/KaCamera.h"
#include "engine/graphics/KaGeometry.h"
#include "engine/graphics/KaMatrixMath.h"
#include "engine/graphics/KaParticles.h"
#include "engine/graphics/KaRenderer.h"
#include "engine/graphics/KaSkinnedMesh.h"
#include "engine/graphics/KaStaticMesh.h"

#include <algorithm>
#include <new>
#include <numbers>

namespace Kavra::Graphics {

using platform::gl::RenderState;
using platform::gl::TransformKind;

namespace {

// With the greater-or-equal test set below, an alpha of 7 is discarded and 8 passes.
constexpr std::uint32_t kInitialAlphaRef = 8;
constexpr float kInitialFarZ = 2000.0f;
constexpr float kInitialEye[3] = {0, 0, 1000};
constexpr float kOrigin[3] = {0, 0, 0};
constexpr float kUp[3] = {0, 1, 0};

std::shared_ptr<platform::gl::RenderDevice> CreateGlDevice(platform::gl::NativeWindowHandle window,
                                                           const platform::gl::PresentParameters& parameters)
{
    return platform::gl::CreateGlRenderDevice(window, parameters);
}

} // namespace

IKavraGraphics* CreateKavraGraphics(std::uint32_t version)
{
    return version == kKavraGraphicsVersion ? new KaGraphics() : nullptr;
}

platform::gl::PresentParameters KaPresentParametersFor(const KaGraphicsSettings& settings)
{
    // Full screen presents once per vertical retrace; a window presents at once.
    return {settings.backBufferWidth, settings.backBufferHeight, settings.fullscreen == 0, settings.fullscreen != 0};
}

// Calling an empty std::function throws, so an empty factory is replaced here and Initialize can
// call factory_ unchecked.
KaGraphics::KaGraphics(KaDeviceFactory factory) : factory_(factory ? std::move(factory) : CreateGlDevice) {}

KaGraphics::~KaGraphics() = default;

KaResult KaGraphics::Initialize(platform::gl::NativeWindowHandle window, const KaGraphicsSettings* settings)
{
    // Null settings mean the record's defaults: a 640 x 480 window with no shader version
    // required.
    const KaGraphicsSettings chosen = settings ? *settings : KaGraphicsSettings{};
    auto device = factory_(window, KaPresentParametersFor(chosen));
    if (!device)
        return kKaFailed;
    // Vertex processing has no choice to make here: a required vertex shader never fails.
    if (chosen.pixelShaderVersion != 0 && device->GetCaps().pixelShaderVersion < chosen.pixelShaderVersion)
        return kKaFailed;
    // Stored only after the device has passed the checks, so a failure before this point leaves an
    // earlier device and its settings in place.
    settings_ = chosen;
    device_ = std::move(device);
    // The size comes from the device, not from the settings, so the viewport covers the back
    // buffer the device reports.
    const auto parameters = device_->GetPresentParameters();
    const KaViewport whole{0, 0, parameters.backBufferWidth, parameters.backBufferHeight};
    if (SetViewport(&whole) != kKaOk) {
        // Dropping the device makes IsInitialized answer false again; settings_ keeps the new
        // values.
        device_.reset();
        return kKaFailed;
    }
    SetInitialStates();
    // A 45 degree vertical field of view. The casts keep the aspect ratio from being an integer
    // division: 640 / 480 gives 1.333, not 1.
    const auto projection = KaPerspectiveMatrix(std::numbers::pi_v<float> / 4,
                                                float(chosen.backBufferWidth) / float(chosen.backBufferHeight),
                                                1.0f, kInitialFarZ);
    SetProjectionMatrix(projection.data());
    // The eye stands 1000 units from the origin on +z, which puts the origin halfway to the far
    // plane.
    SetViewMatrix(KaLookAtMatrix(kInitialEye, kOrigin, kUp).data());
    return kKaOk;
}

void KaGraphics::SetInitialStates()
{
    static constexpr struct { RenderState state; std::uint32_t value; } kInitialStates[] = {
        {RenderState::DepthTest, 1},
        {RenderState::DepthWrite, 1},
        {RenderState::AlphaBlend, 1},
        {RenderState::AlphaTest, 1},
        {RenderState::AlphaRef, kInitialAlphaRef},
        {RenderState::AlphaFunc, platform::gl::kCompareGreaterEqual},
        {RenderState::CullMode, platform::gl::kCullClockwise},
        {RenderState::ShadeMode, 2},
        {RenderState::Lighting, 1},
        {RenderState::Specular, 1},
        {RenderState::Ambient, 0},
    };
    for (const auto& entry : kInitialStates)
        device_->SetRenderState(entry.state, entry.value);
}

KaResult KaGraphics::SetDevice(std::shared_ptr<platform::gl::RenderDevice> device)
{
    // Takes the device as it is: no viewport, render state or matrix is applied to it, and null
    // leaves the object without a device.
    device_ = std::move(device);
    return kKaOk;
}

KaResult KaGraphics::Finalize()
{
    if (!device_)
        return kKaNoDevice;
    // Gives up this object's share only; the device lives on while another shared_ptr holds it.
    device_.reset();
    return kKaOk;
}

KaResult KaGraphics::CreateRenderer(IKavraRenderer** out, void* param)
{
    if (!device_)
        return kKaNoDevice;
    if (!out)
        return kKaInvalidArgument;
    auto* renderer = new KaRenderer(this, param);
    // A renderer needs this second step, which can fail, so it does not go through CreateObject.
    // On failure it is released and the caller's pointer keeps its old value.
    if (renderer->Setup(settings_) != kKaOk) {
        renderer->Release();
        return kKaFailed;
    }
    *out = renderer;
    return kKaOk;
}

template <class Object, class Interface>
KaResult KaGraphics::CreateObject(Interface** out)
{
    // The device is checked before the argument, so a null out without a device answers
    // kKaNoDevice.
    if (!device_)
        return kKaNoDevice;
    if (!out)
        return kKaInvalidArgument;
    *out = new (std::nothrow) Object(this);
    // With nothrow, a failed allocation of the object itself gives null and kKaCreateFailed; an
    // exception thrown inside its constructor still reaches the caller.
    return *out ? kKaOk : kKaCreateFailed;
}

KaResult KaGraphics::CreateGeometry(IKavraGeometry** out) { return CreateObject<KaGeometry>(out); }

KaResult KaGraphics::CreateParticles(IKavraParticles** out) { return CreateObject<KaParticles>(out); }

KaResult KaGraphics::CreateStaticMesh(IKavraStaticMesh** out) { return CreateObject<KaStaticMesh>(out); }

KaResult KaGraphics::CreateSkinnedMesh(IKavraSkinnedMesh** out) { return CreateObject<KaSkinnedMesh>(out); }

KaResult KaGraphics::CreateCamera(IKavraCamera** out) { return CreateObject<KaCamera>(out); }

KaResult KaGraphics::GetViewport(KaViewport* out)
{
    if (!out)
        return kKaInvalidArgument;
    // The device is asked only to learn whether it answers; the caller receives the stored
    // viewport_, not the probe.
    platform::gl::Viewport probe;
    if (!device_ || !device_->GetViewport(probe))
        return kKaFailed;
    *out = viewport_;
    return kKaOk;
}

KaResult KaGraphics::SetViewport(const KaViewport* viewport)
{
    if (!viewport)
        return kKaInvalidArgument;
    if (!device_ || !device_->SetViewport({viewport->x, viewport->y, viewport->width, viewport->height, 0.0f, 1.0f}))
        return kKaFailed;
    // An OpenGL clear ignores the viewport but obeys the scissor, so the same rectangle is set for
    // both. The scissor takes edges instead of a size: x 10 with width 100 gives a right edge of
    // 110.
    device_->SetRenderState(RenderState::ScissorTest, 1);
    device_->SetScissorRect(std::int32_t(viewport->x), std::int32_t(viewport->y),
                            std::int32_t(viewport->x + viewport->width), std::int32_t(viewport->y + viewport->height));
    // Both records change only after the device has accepted the viewport, so a refused one leaves
    // them as they were.
    previousViewport_ = viewport_;
    viewport_ = *viewport;
    return kKaOk;
}

KaResult KaGraphics::RestoreViewport()
{
    // The copy is needed because SetViewport overwrites previousViewport_ before it reads its
    // argument; a pointer to the member would set the current viewport again. As the two records
    // swap, a second call undoes the first.
    const KaViewport previous = previousViewport_;
    return SetViewport(&previous);
}

KaResult KaGraphics::SetTransposed(TransformKind kind, const float* matrix)
{
    if (!matrix)
        return kKaInvalidArgument;
    KaMatrix engine;
    std::copy_n(matrix, 16, engine.begin());
    if (!device_ || !device_->SetTransform(kind, KaTranspose(engine)))
        return kKaFailed;
    return kKaOk;
}

KaResult KaGraphics::SetProjectionMatrix(const float* matrix) { return SetTransposed(TransformKind::Projection, matrix); }

KaResult KaGraphics::SetViewMatrix(const float* matrix) { return SetTransposed(TransformKind::View, matrix); }

KaResult KaGraphics::SetWorldMatrix(const float* matrix)
{
    if (!matrix)
        return kKaInvalidArgument;
    // No transpose here, unlike projection and view: the caller has to pass the device's
    // row-vector layout.
    platform::gl::Matrix4 world;
    std::copy_n(matrix, 16, world.begin());
    if (!device_ || !device_->SetTransform(TransformKind::World, world))
        return kKaFailed;
    return kKaOk;
}

} // namespace Kavra::Graphics
