#pragma once
// The graphics object: owns the device, keeps the viewport and sets the matrices; makes
// the renderer, cameras, geometry, particle sets and meshes.

#include "engine/graphics/IKavraRefCountObject.h"
#include "engine/graphics/KaGraphicsSettings.h"
#include "engine/graphics/KaResult.h"
#include "engine/graphics/KaViewport.h"
#include "platform/gl/RenderDevice.h"

#include <memory>

namespace Kavra::Graphics {

class IKavraRenderer;
class IKavraCamera;
class IKavraGeometry;
class IKavraParticles;
class IKavraSkinnedMesh;
class IKavraStaticMesh;

class IKavraGraphics : public IKavraRefCountObject {
public:
    /// Creates the device on the window; null settings means windowed 640 x 480 with no
    /// shader requirement. kKaFailed when the device cannot be made or lacks the pixel shader.
    virtual KaResult Initialize(platform::gl::NativeWindowHandle window, const KaGraphicsSettings* settings) = 0;
    /// Replaces the held device (null drops it); answers 0.
    virtual KaResult SetDevice(std::shared_ptr<platform::gl::RenderDevice> device) = 0;
    /// kKaNoDevice without a device; otherwise drops it and answers 0.
    virtual KaResult Finalize() = 0;
    virtual bool IsInitialized() const = 0;
    /// Always 0.
    virtual std::uint8_t GetFlags() const = 0;
    /// The held device, null before Initialize.
    virtual platform::gl::RenderDevice* GetDevice() const = 0;
    /// kKaNoDevice without a device, kKaInvalidArgument for null out, kKaFailed when
    /// attaching the new renderer fails.
    virtual KaResult CreateRenderer(IKavraRenderer** out, void* param) = 0;
    /// The 3-D objects, each holding a reference to this graphics object: kKaNoDevice without
    /// a device, kKaInvalidArgument for null out, kKaCreateFailed when making it failed.
    virtual KaResult CreateGeometry(IKavraGeometry** out) = 0;
    virtual KaResult CreateParticles(IKavraParticles** out) = 0;
    virtual KaResult CreateStaticMesh(IKavraStaticMesh** out) = 0;
    virtual KaResult CreateSkinnedMesh(IKavraSkinnedMesh** out) = 0;
    virtual KaResult CreateCamera(IKavraCamera** out) = 0;
    /// Copies the kept current viewport; kKaInvalidArgument for null, kKaFailed when the device does not answer.
    virtual KaResult GetViewport(KaViewport* out) = 0;
    /// Sets the device viewport and the scissor rectangle; the current one becomes the previous.
    virtual KaResult SetViewport(const KaViewport* viewport) = 0;
    /// SetViewport with the previous viewport.
    virtual KaResult RestoreViewport() = 0;
    /// Matrices for column vectors (4 x 4 floats in row order); transposed for the device.
    virtual KaResult SetProjectionMatrix(const float* matrix) = 0;
    virtual KaResult SetViewMatrix(const float* matrix) = 0;
    /// A world matrix in the device's row-vector layout, passed unchanged.
    virtual KaResult SetWorldMatrix(const float* matrix) = 0;
    /// The settings the device was created with.
    virtual const KaGraphicsSettings& GetSettings() const = 0;
};

} // namespace Kavra::Graphics
