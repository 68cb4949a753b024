#pragma once
// The engine's graphics object over the OpenGL device.

#include "engine/graphics/IKavraGraphics.h"

#include <functional>

namespace Kavra::Graphics {

/// Makes the device for a window; tests put a fake device in its place.
using KaDeviceFactory = std::function<std::shared_ptr<platform::gl::RenderDevice>(
    platform::gl::NativeWindowHandle, const platform::gl::PresentParameters&)>;

/// The version value the factory accepts.
constexpr std::uint32_t kKavraGraphicsVersion = 0x80000001u;

class KaGraphics final : public KaRefCounted<IKavraGraphics> {
public:
    explicit KaGraphics(KaDeviceFactory factory = {});

    KaResult Initialize(platform::gl::NativeWindowHandle window, const KaGraphicsSettings* settings) override;
    KaResult SetDevice(std::shared_ptr<platform::gl::RenderDevice> device) override;
    KaResult Finalize() override;
    bool IsInitialized() const override { return device_ != nullptr; }
    std::uint8_t GetFlags() const override { return flags_; }
    platform::gl::RenderDevice* GetDevice() const override { return device_.get(); }
    KaResult CreateRenderer(IKavraRenderer** out, void* param) override;
    KaResult CreateGeometry(IKavraGeometry** out) override;
    KaResult CreateParticles(IKavraParticles** out) override;
    KaResult CreateStaticMesh(IKavraStaticMesh** out) override;
    KaResult CreateSkinnedMesh(IKavraSkinnedMesh** out) override;
    KaResult CreateCamera(IKavraCamera** out) override;
    KaResult GetViewport(KaViewport* out) override;
    KaResult SetViewport(const KaViewport* viewport) override;
    KaResult RestoreViewport() override;
    KaResult SetProjectionMatrix(const float* matrix) override;
    KaResult SetViewMatrix(const float* matrix) override;
    KaResult SetWorldMatrix(const float* matrix) override;
    const KaGraphicsSettings& GetSettings() const override { return settings_; }

private:
    ~KaGraphics() override;
    void SetInitialStates();
    KaResult SetTransposed(platform::gl::TransformKind kind, const float* matrix);
    /// The shared checks of the create operations, then a new Object of this graphics object.
    template <class Object, class Interface>
    KaResult CreateObject(Interface** out);

    KaDeviceFactory factory_;
    std::uint8_t flags_ = 0;
    std::shared_ptr<platform::gl::RenderDevice> device_;
    KaViewport viewport_;
    KaViewport previousViewport_;
    KaGraphicsSettings settings_;
};

/// A new graphics object without a device for version kKavraGraphicsVersion, else null.
IKavraGraphics* CreateKavraGraphics(std::uint32_t version);

/// The presentation parameters a settings record asks for.
platform::gl::PresentParameters KaPresentParametersFor(const KaGraphicsSettings& settings);

} // namespace Kavra::Graphics
