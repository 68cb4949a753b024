#pragma once
// The engine's renderer. Every frame is drawn into the off-screen frame, a render target
// of the logical size; Present scales it onto the back buffer.

#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/KaRef.h"
#include "engine/thread/KaCriticalSection.h"
#include "platform/gl/RenderDevice.h"

#include <atomic>
#include <memory>
#include <set>
#include <vector>

namespace Kavra::Graphics {

class KaDebugFont;
class KaGraphicsObject;
class KaSpriteDraw;
class KaTextureManager;

class KaRenderer final : public KaRefCounted<IKavraRenderer> {
public:
    /// Holds a reference to the graphics object; makes the texture manager, the sprite
    /// drawer, the render-command factory and the default camera, and selects that camera.
    KaRenderer(IKavraGraphics* graphics, void* param);

    /// Attaches to the device: makes and binds the off-screen frame, sets the filters;
    /// kKaFailed when any of it fails.
    KaResult Setup(const KaGraphicsSettings& settings);

    KaResult ReleaseDeviceResources() override;
    bool IsDeviceLost() const override { return deviceLost_.load(); }
    KaResult RestoreDevice(const KaGraphicsSettings* settings) override;
    const KaGraphicsSettings* GetSettings() const override { return &settings_; }
    IKavraTextureManager* GetTextureManager() const override;
    IKavraSpriteDraw* GetSpriteDraw() const override;
    void* GetParam() const override { return param_; }
    IKavraRenderCommandFactory* GetRenderCommandFactory() const override { return commandFactory_.Get(); }
    IKavraGraphics* GetGraphics() const override { return graphics_.Get(); }
    KaResult Clear(std::uint32_t flags, std::uint32_t color, float depth, std::uint32_t stencil) override;
    KaResult BeginScene() override;
    KaResult EndScene() override;
    KaResult Present(const KaRectF* source, const KaRectF* destination) override;
    KaResult SetState(std::uint32_t index, bool value) override;
    KaResult GetState(std::uint32_t index, std::uint8_t* out) override;
    void BeginStateRecording() override { recording_ = true; }
    void RestoreRecordedStates() override;
    KaResult SetTextureFilter(std::uint32_t stage, std::uint32_t kind) override;
    std::uint32_t GetTextureFilter(std::uint32_t stage) override;
    IKavraTexture* GetRenderTarget() const override { return frame_.Get(); }
    KaResult SetRenderTarget(IKavraTexture* texture) override;
    KaResult SetTexture(std::uint32_t stage, IKavraTexture* texture) override;
    KaResult SetWorldTransform(const KaTransform* transform) override;
    KaResult GetWorldTransform(KaTransform* out) override;
    KaResult SetCamera(IKavraCamera* camera) override;
    IKavraCamera* GetCamera() const override { return camera_.Get(); }
    KaResult DrawUserPrimitives(std::uint32_t primitiveType, const void* vertices, std::uint32_t count) override;
    KaResult DrawDebugGrid(std::uint32_t unused) override;
    KaResult DrawLines(const float* points, std::uint32_t count, std::uint32_t color) override;
    KaResult DrawBox(const KaOrientedBox* box, std::uint32_t color) override;
    KaResult DrawMesh(IKavraBaseMesh* mesh) override;
    KaResult DrawGeometry(IKavraGeometry* geometry) override;
    KaResult DrawParticles(IKavraParticles* particles) override;
    IKavraDebugFont* GetDebugFont() const override;
    KaResult CreatePixelShader(const char* source, std::shared_ptr<platform::gl::DeviceShader>* out) override;
    KaResult SetPixelShader(platform::gl::DeviceShader* shader) override;
    KaResult SetPixelShaderConstantF(std::uint32_t start, const float* values, std::uint32_t count) override;

    /// The device of the graphics object; null after the shutdown.
    platform::gl::RenderDevice* GetDevice() const;
    /// Device objects enter and leave the registry from any thread.
    void RegisterGraphicsObject(KaGraphicsObject* object);
    void UnregisterGraphicsObject(KaGraphicsObject* object);

private:
    struct StateLogEntry {
        std::uint32_t index;
        bool previous;
    };

    ~KaRenderer() override;
    /// Stretches the off-screen frame onto the bound back buffer.
    void BlitFrame(const KaRectF* source, const KaRectF* destination);
    KaResult MakeFrame(std::uint32_t width, std::uint32_t height);
    void ForEachGraphicsObject(void (KaGraphicsObject::*hook)());

    /// Lets every device object go, each before what it was made with.
    void ReleaseDeviceObjects();

    KaRef<IKavraGraphics> graphics_;
    // Guards registry_ and the shutdown; held by pointer because its destructor may throw.
    std::unique_ptr<Thread::KaCriticalSection> lock_ = std::make_unique<Thread::KaCriticalSection>();
    KaGraphicsSettings settings_;
    KaRef<KaTextureManager> textureManager_;
    KaRef<IKavraTexture> frame_;
    KaRef<KaSpriteDraw> spriteDraw_;
    void* param_ = nullptr;
    KaRef<IKavraRenderCommandFactory> commandFactory_;
    KaRef<IKavraCamera> camera_;
    KaRef<IKavraCamera> defaultCamera_;
    std::set<KaGraphicsObject*> registry_;
    std::atomic<bool> deviceLost_{false};
    std::vector<StateLogEntry> stateLog_;
    bool recording_ = false;
    // Made on attach and after each reset, dropped with the other device objects.
    std::shared_ptr<KaDebugFont> debugFont_;
};

} // namespace Kavra::Graphics
