/*
 * Drives the graphics device for the engine: drawing goes into an off-screen frame, which Present
 * stretches over the back buffer and then binds again for the next round. Setup has to succeed
 * first, since it makes that frame. A device found lost in Present makes BeginScene fail until
 * RestoreDevice or Setup clears the flag. State changes made while recording are logged with their
 * old values and undone by RestoreRecordedStates. One lock covers the registry of device objects,
 * the reset and the shutdown, after which GetDevice answers null and device calls fail.
 */
#include "engine/graphics/KaRenderer.h"

#include "engine/graphics/IKavraGraphics.h"
#include "engine/graphics/KaCamera.h"
#include "engine/graphics/KaDebugFont.h"
#include "engine/graphics/KaDXTexture.h"
#include "engine/graphics/KaGraphics.h"
#include "engine/graphics/KaGraphicsObject.h"
#include "engine/graphics/KaObjectDrawing.h"
#include "engine/graphics/KaRenderCommandFactory.h"
#include "engine/graphics/KaSpriteDraw.h"
#include "engine/graphics/KaTexture.h"
#include "engine/graphics/KaTextureManager.h"
#include "engine/thread/KaCriticalSection.h"

namespace Kavra::Graphics {

using platform::gl::RenderState;
using platform::gl::SamplerState;

namespace {

// An on/off engine state, given as the device setting and the two values it switches between.
struct RenderStateEntry {
    RenderState state;
    std::uint32_t whenTrue, whenFalse;
};

// Indexed by KaRenderStateIndex; a state reads as true when it holds whenTrue.
constexpr RenderStateEntry kRenderStates[kKaStateCount] = {
    {RenderState::DepthTest, 1, 0},
    {RenderState::DepthWrite, 1, 0},
    {RenderState::Lighting, 1, 0},
    {RenderState::FillMode, platform::gl::kFillWireframe, platform::gl::kFillSolid},
};

constexpr std::uint32_t kFrameClearColor = 0;
constexpr std::uint32_t kTextureStages = platform::gl::kStageCount;

std::uint32_t FilterForKind(std::uint32_t kind)
{
    // An accepted kind goes to the device unchanged, so the kKaFilter numbers have to match the
    // device's own; a kind outside the range becomes kFilterNone.
    return kind >= kKaFilterPoint && kind <= kKaFilterAnisotropic ? kind : platform::gl::kFilterNone;
}

} // namespace

KaRenderer::KaRenderer(IKavraGraphics* graphics, void* param)
    : graphics_(KaRef<IKavraGraphics>::Share(graphics)), param_(param)
{
    // Adopt rather than Share: new already hands out one reference, and a second would keep these
    // objects alive after their holders are reset.
    textureManager_ = KaRef<KaTextureManager>::Adopt(new KaTextureManager(this));
    spriteDraw_ = KaRef<KaSpriteDraw>::Adopt(new KaSpriteDraw(this));
    commandFactory_ = KaRef<IKavraRenderCommandFactory>::Adopt(new KaRenderCommandFactory());
    defaultCamera_ = KaRef<IKavraCamera>::Adopt(new KaCamera(graphics));
    // Null falls back to defaultCamera_, so this has to follow its creation.
    SetCamera(nullptr);
}

KaRenderer::~KaRenderer()
{
    stateLog_.clear();
    // After ReleaseDeviceResources the holders are already empty, and resetting them again does
    // nothing.
    ReleaseDeviceObjects();
}

void KaRenderer::ReleaseDeviceObjects()
{
    // The frame and the fonts' textures go before the manager that made them, the manager
    // and the drawer before the graphics object they draw with.
    frame_.Reset();
    commandFactory_.Reset();
    debugFont_.reset();
    spriteDraw_.Reset();
    camera_.Reset();
    defaultCamera_.Reset();
    textureManager_.Reset();
    graphics_.Reset();
}

platform::gl::RenderDevice* KaRenderer::GetDevice() const { return graphics_ ? graphics_->GetDevice() : nullptr; }

IKavraTextureManager* KaRenderer::GetTextureManager() const { return textureManager_.Get(); }

IKavraSpriteDraw* KaRenderer::GetSpriteDraw() const { return spriteDraw_.Get(); }

KaResult KaRenderer::MakeFrame(std::uint32_t width, std::uint32_t height)
{
    // Put releases the old frame before the new one is made, so the previous frame is gone even
    // when the creation fails.
    if (textureManager_->CreateRenderTarget(frame_.Put(), width, height, 0) != kKaOk)
        return kKaFailed;
    return kKaOk;
}

KaResult KaRenderer::Setup(const KaGraphicsSettings& settings)
{
    platform::gl::RenderDevice* device = GetDevice();
    if (!device)
        return kKaFailed;
    // The frame and the 2D viewport always have the logical size, whatever the back buffer.
    const KaViewport logical{0, 0, settings.logicalWidth, settings.logicalHeight};
    // The short circuit keeps the order: the frame has to exist before it is bound, and the
    // viewport is set once the frame is the target.
    if (MakeFrame(logical.width, logical.height) != kKaOk || SetRenderTarget(frame_.Get()) != kKaOk ||
        graphics_->SetViewport(&logical) != kKaOk)
        return kKaFailed;
    device->SetSamplerState(0, SamplerState::MipFilter, platform::gl::kFilterLinear);
    for (std::uint32_t stage = 0; stage < kTextureStages; ++stage)
        if (SetTextureFilter(stage, kKaFilterLinear) != kKaOk)
            return kKaFailed;
    // Stored only once the steps above have worked, so a failed Setup leaves the earlier settings
    // and the lost flag as they were.
    settings_ = settings;
    deviceLost_ = false;
    debugFont_ = std::make_shared<KaDebugFont>(this);
    return kKaOk;
}

KaResult KaRenderer::ReleaseDeviceResources()
{
    Thread::KaCriticalLock lock(*lock_);
    // Takes the frame off the device before the reference to it is dropped.
    if (platform::gl::RenderDevice* device = GetDevice())
        device->SetRenderTarget(nullptr);
    ReleaseDeviceObjects();
    // The one reference allowed to remain is the caller's. With a count of 2 the answer is
    // kKaFailed, although the renderer's device objects have been let go by then.
    return GetRefCount() <= 1 ? kKaOk : kKaFailed;
}

void KaRenderer::RegisterGraphicsObject(KaGraphicsObject* object)
{
    Thread::KaCriticalLock lock(*lock_);
    // The set holds bare pointers and no references, so an object has to unregister before it is
    // destroyed, or the next reset would call a dead one. Registering twice keeps one entry.
    registry_.insert(object);
}

void KaRenderer::UnregisterGraphicsObject(KaGraphicsObject* object)
{
    Thread::KaCriticalLock lock(*lock_);
    registry_.erase(object);
}

// Takes no lock itself; the caller holds lock_, as RestoreDevice does. A hook must not unregister
// its own object, since that would invalidate the iterator of this loop.
void KaRenderer::ForEachGraphicsObject(void (KaGraphicsObject::*hook)())
{
    for (KaGraphicsObject* object : registry_)
        (object->*hook)();
}

KaResult KaRenderer::RestoreDevice(const KaGraphicsSettings* settings)
{
    platform::gl::RenderDevice* device = GetDevice();
    if (!device)
        return kKaFailed;
    // Null settings ask for the recovery of a lost device, which goes ahead only when the device
    // reports NotReset. Given settings skip this test, so a mode change can reset a working
    // device.
    if (!settings && device->TestCooperativeLevel() != platform::gl::DeviceStatus::NotReset)
        return kKaFailed;
    // Held through the whole reset so that no worker makes or drops a device object meanwhile.
    Thread::KaCriticalLock lock(*lock_);
    // Registered objects get their notice before the reset, then the frame is unbound and dropped
    // together with the font. Afterwards both are made again before OnResetDevice runs, so the
    // hooks find them in place.
    ForEachGraphicsObject(&KaGraphicsObject::OnLostDevice);
    KaViewport remembered;
    graphics_->GetViewport(&remembered);
    device->SetRenderTarget(nullptr);
    frame_.Reset();
    debugFont_.reset();

    // Kept even if the reset then fails, so a later call with null settings tries again with the
    // new values.
    if (settings)
        settings_ = *settings;
    const auto status = device->Reset(KaPresentParametersFor(settings_));
    if (status == platform::gl::DeviceStatus::OutOfMemory || status == platform::gl::DeviceStatus::DriverError)
        return kKaResetFailed;
    if (status == platform::gl::DeviceStatus::InvalidCall)
        return kKaInvalidArgument;

    // The viewport keeps its old origin but takes the logical size, which the new settings may
    // have changed.
    const KaViewport logical{remembered.x, remembered.y, settings_.logicalWidth, settings_.logicalHeight};
    graphics_->SetViewport(&logical);
    if (MakeFrame(settings_.logicalWidth, settings_.logicalHeight) != kKaOk)
        return kKaFailed;
    debugFont_ = std::make_shared<KaDebugFont>(this);
    ForEachGraphicsObject(&KaGraphicsObject::OnResetDevice);

    const std::uint32_t everything = kKaClearTarget | kKaClearStencil | kKaClearDepth;
    // Two clears for two targets: this one is for the back buffer, selected by the null target
    // above, and the next one for the new frame.
    Clear(everything, kFrameClearColor, 1.0f, 0);
    SetRenderTarget(frame_.Get());
    Clear(everything, kFrameClearColor, 1.0f, 0);
    deviceLost_ = false;
    return kKaOk;
}

KaResult KaRenderer::Clear(std::uint32_t flags, std::uint32_t color, float depth, std::uint32_t stencil)
{
    std::uint32_t deviceFlags = 0;
    if (flags & kKaClearTarget)
        deviceFlags |= platform::gl::kClearTarget;
    if (flags & kKaClearStencil)
        deviceFlags |= platform::gl::kClearStencil;
    if (flags & kKaClearDepth)
        deviceFlags |= platform::gl::kClearDepth;
    platform::gl::RenderDevice* device = GetDevice();
    // A missing device and a refused clear both answer kKaInvalidArgument here, where the other
    // device calls answer kKaFailed.
    if (!device || !device->Clear(deviceFlags, color, depth, stencil))
        return kKaInvalidArgument;
    return kKaOk;
}

KaResult KaRenderer::BeginScene()
{
    platform::gl::RenderDevice* device = GetDevice();
    if (deviceLost_ || !device || !device->BeginScene())
        return kKaFailed;
    return kKaOk;
}

KaResult KaRenderer::EndScene()
{
    // Ending the scene drops the log without writing the old values back, so RestoreRecordedStates
    // has to be called before it.
    recording_ = false;
    stateLog_.clear();
    platform::gl::RenderDevice* device = GetDevice();
    if (!device || !device->EndScene())
        return kKaFailed;
    return kKaOk;
}

void KaRenderer::BlitFrame(const KaRectF* source, const KaRectF* destination)
{
    KaViewport remembered;
    graphics_->GetViewport(&remembered);
    // The destination is in back buffer pixels, so the viewport takes that size for the blit; the
    // remembered one returns at the end.
    const KaViewport backBuffer{remembered.x, remembered.y, settings_.backBufferWidth, settings_.backBufferHeight};
    graphics_->SetViewport(&backBuffer);
    // Colour 0 stays wherever the picture does not reach. A 1280x720 frame on a 1280x1024
    // full-screen back buffer gets the destination (0, 152, 1280, 872), which leaves 152 rows of
    // it above and below.
    Clear(kKaClearTarget, 0, 1.0f, 0);
    BeginScene();
    spriteDraw_->Begin();
    spriteDraw_->SetBlendMode(kKaBlendOpaque);
    // Draw takes the destination before the source, the reverse of this method's own parameters.
    spriteDraw_->Draw(frame_.Get(), destination, source);
    spriteDraw_->End();
    EndScene();
    graphics_->SetViewport(&remembered);
}

KaResult KaRenderer::Present(const KaRectF* source, const KaRectF* destination)
{
    platform::gl::RenderDevice* device = GetDevice();
    if (!device)
        return kKaFailed;
    // Null selects the back buffer. The device is called directly because the renderer's own
    // SetRenderTarget refuses null.
    device->SetRenderTarget(nullptr);
    BlitFrame(source, destination);
    const auto status = device->Present();
    // Bound again whatever Present answered, so that later drawing goes into the frame and not
    // onto the back buffer.
    SetRenderTarget(frame_.Get());
    if (status == platform::gl::DeviceStatus::Lost)
        deviceLost_ = true;
    return status == platform::gl::DeviceStatus::Ok ? kKaOk : kKaFailed;
}

KaResult KaRenderer::SetState(std::uint32_t index, bool value)
{
    if (index >= kKaStateCount)
        return kKaInvalidArgument;
    if (recording_) {
        // The old value has to be read before the write below replaces it.
        std::uint8_t present = 0;
        if (GetState(index, &present) == kKaOk)
            stateLog_.push_back({index, present != 0});
    }
    const RenderStateEntry& entry = kRenderStates[index];
    platform::gl::RenderDevice* device = GetDevice();
    if (!device || !device->SetRenderState(entry.state, value ? entry.whenTrue : entry.whenFalse))
        return kKaFailed;
    return kKaOk;
}

KaResult KaRenderer::GetState(std::uint32_t index, std::uint8_t* out)
{
    if (index >= kKaStateCount || !out)
        return kKaInvalidArgument;
    const RenderStateEntry& entry = kRenderStates[index];
    std::uint32_t value = 0;
    platform::gl::RenderDevice* device = GetDevice();
    // A device value other than whenTrue reads as false, and out is written only on success.
    if (!device || !device->GetRenderState(entry.state, value))
        return kKaFailed;
    *out = value == entry.whenTrue ? 1 : 0;
    return kKaOk;
}

// With depth writes on, switching them off and on again logs "on", then "off"; the replay writes
// off, then on, which is the value from before the recording.
void KaRenderer::RestoreRecordedStates()
{
    // Switched off first, because SetState would otherwise append to stateLog_ while the loop
    // walks it and invalidate the iterators.
    recording_ = false;
    // Newest first, so the oldest saved value of a state changed twice wins.
    for (auto entry = stateLog_.rbegin(); entry != stateLog_.rend(); ++entry)
        SetState(entry->index, entry->previous);
    stateLog_.clear();
}

KaResult KaRenderer::SetTextureFilter(std::uint32_t stage, std::uint32_t kind)
{
    const std::uint32_t filter = FilterForKind(kind);
    platform::gl::RenderDevice* device = GetDevice();
    if (!device || !device->SetSamplerState(stage, SamplerState::MagFilter, filter) ||
        !device->SetSamplerState(stage, SamplerState::MinFilter, filter))
        return kKaFailed;
    return kKaOk;
}

std::uint32_t KaRenderer::GetTextureFilter(std::uint32_t stage)
{
    std::uint32_t magnify = 0, minify = 0;
    platform::gl::RenderDevice* device = GetDevice();
    // One kind can be answered only when both filters agree; a mixed pair gives 0, as does a
    // failed call.
    if (!device || !device->GetSamplerState(stage, SamplerState::MagFilter, magnify) ||
        !device->GetSamplerState(stage, SamplerState::MinFilter, minify) || magnify != minify)
        return 0;
    return magnify;
}

KaResult KaRenderer::SetRenderTarget(IKavraTexture* texture)
{
    const IKavraTextureData* data = texture ? texture->GetTextureData() : nullptr;
    // Null and textures not made as render targets are refused before the device is touched, so
    // the current target stays bound.
    if (!data || data->IsRenderTarget() != kKaTextureRenderTarget)
        return kKaInvalidArgument;
    platform::gl::RenderDevice* device = GetDevice();
    KaDXTexture* holder = data->GetHolder();
    if (!device || !holder || holder->IsNull() || !device->SetRenderTarget(holder->GetTexture()))
        return kKaFailed;
    return kKaOk;
}

KaResult KaRenderer::SetTexture(std::uint32_t stage, IKavraTexture* texture)
{
    platform::gl::RenderDevice* device = GetDevice();
    if (!device)
        return kKaFailed;
    if (!texture)
        return device->SetTexture(stage, nullptr) ? kKaOk : kKaFailed;
    KaDXTexture* holder = KaHolderOf(texture);
    if (!holder || !device->SetTexture(stage, holder->GetTexture()))
        return kKaFailed;
    return kKaOk;
}

KaResult KaRenderer::SetWorldTransform(const KaTransform* transform)
{
    if (!transform)
        return kKaInvalidArgument;
    // The rotation is transposed into the device's row-vector layout.
    platform::gl::Matrix4 world{};
    // For row 2 and column 1, r[5] lands in world[9]. The translation goes to elements 12 to 14,
    // and the fourth column stays 0, 0, 0, 1.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            world[row * 4 + col] = transform->r[col * 3 + row];
    for (int i = 0; i < 3; ++i)
        world[12 + i] = transform->t[i];
    world[15] = 1.0f;
    platform::gl::RenderDevice* device = GetDevice();
    if (!device || !device->SetTransform(platform::gl::TransformKind::World, world))
        return kKaFailed;
    return kKaOk;
}

KaResult KaRenderer::GetWorldTransform(KaTransform* out)
{
    if (!out)
        return kKaInvalidArgument;
    platform::gl::Matrix4 world;
    platform::gl::RenderDevice* device = GetDevice();
    if (!device || !device->GetTransform(platform::gl::TransformKind::World, world))
        return kKaFailed;
    // Undoes the transposition of SetWorldTransform, so world[9] returns to r[5]; the fourth
    // column is not carried over.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            out->r[col * 3 + row] = world[row * 4 + col];
    for (int i = 0; i < 3; ++i)
        out->t[i] = world[12 + i];
    return kKaOk;
}

KaResult KaRenderer::SetCamera(IKavraCamera* camera)
{
    IKavraCamera* chosen = camera ? camera : defaultCamera_.Get();
    // Dropped up front, so a failure below leaves no camera selected and GetCamera answers null.
    camera_.Reset();
    if (!chosen || !graphics_)
        return kKaFailed;
    KaMatrix projection, view;
    chosen->GetProjectionMatrix(projection);
    chosen->GetViewMatrix(view);
    const KaResult result = graphics_->SetProjectionMatrix(projection.data());
    if (result != kKaOk)
        return result;
    graphics_->SetViewMatrix(view.data());
    camera_ = KaRef<IKavraCamera>::Share(chosen);
    return kKaOk;
}

KaResult KaRenderer::DrawUserPrimitives(std::uint32_t primitiveType, const void* vertices, std::uint32_t count)
{
    // Bytes per vertex: three position floats, a 32-bit colour and two texture coordinates, 12 + 4
    // + 8. The count parameter is in primitives, not vertices.
    constexpr std::uint32_t kStride = 24;
    platform::gl::RenderDevice* device = GetDevice();
    if (!device || !device->SetVertexFormat(platform::gl::kVertexPositionColorUv) ||
        !device->DrawUserPrimitives(platform::gl::PrimitiveKind(primitiveType), count, vertices, kStride))
        return kKaFailed;
    return kKaOk;
}

KaResult KaRenderer::CreatePixelShader(const char* source, std::shared_ptr<platform::gl::DeviceShader>* out)
{
    if (!source || !out)
        return kKaInvalidArgument;
    platform::gl::RenderDevice* device = GetDevice();
    // The caller's out keeps its earlier shader when the creation fails.
    auto shader = device ? device->CreatePixelShader(source) : nullptr;
    if (!shader)
        return kKaFailed;
    *out = std::move(shader);
    return kKaOk;
}

KaResult KaRenderer::SetPixelShader(platform::gl::DeviceShader* shader)
{
    platform::gl::RenderDevice* device = GetDevice();
    return device && device->SetPixelShader(shader) ? kKaOk : kKaFailed;
}

KaResult KaRenderer::SetPixelShaderConstantF(std::uint32_t start, const float* values, std::uint32_t count)
{
    platform::gl::RenderDevice* device = GetDevice();
    return device && device->SetPixelShaderConstants(start, values, count) ? kKaOk : kKaFailed;
}

KaResult KaRenderer::DrawMesh(IKavraBaseMesh* mesh) { return KaDrawMesh(this, mesh); }

KaResult KaRenderer::DrawGeometry(IKavraGeometry* geometry) { return KaDrawGeometry(this, geometry); }

KaResult KaRenderer::DrawParticles(IKavraParticles* particles) { return KaDrawParticles(this, particles); }

// Null until Setup has succeeded. Each reset makes a new font, so the pointer must not be kept
// across RestoreDevice.
IKavraDebugFont* KaRenderer::GetDebugFont() const { return debugFont_.get(); }

} // namespace Kavra::Graphics
