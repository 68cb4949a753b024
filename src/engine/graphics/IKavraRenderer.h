#pragma once
// What the game draws through: clear, scene, present, a few render states with a
// record-and-restore log, filters, textures, render targets, the world transform, the
// camera and immediate debug drawing.

#include "engine/graphics/IKavraRefCountObject.h"
#include "engine/graphics/KaGraphicsSettings.h"
#include "engine/graphics/KaOrientedBox.h"
#include "engine/graphics/KaRectF.h"
#include "engine/graphics/KaResult.h"
#include "engine/graphics/KaTransform.h"

#include <cstdint>
#include <memory>

namespace platform::gl { class DeviceShader; }

namespace Kavra::Graphics {

class IKavraBaseMesh;
class IKavraCamera;
class IKavraDebugFont;
class IKavraGeometry;
class IKavraGraphics;
class IKavraParticles;
class IKavraRenderCommandFactory;
class IKavraSpriteDraw;
class IKavraTexture;
class IKavraTextureManager;

/// Bits of IKavraRenderer::Clear.
enum KaClearFlags : std::uint32_t { kKaClearTarget = 1, kKaClearStencil = 2, kKaClearDepth = 4 };

/// Indices of IKavraRenderer::SetState and GetState.
enum KaRenderStateIndex : std::uint32_t {
    kKaStateDepthTest = 0, kKaStateDepthWrite = 1, kKaStateLighting = 2, kKaStateWireframe = 3, kKaStateCount = 4
};

/// Filter kinds of SetTextureFilter; any other kind means none.
enum KaTextureFilterKind : std::uint32_t { kKaFilterPoint = 1, kKaFilterLinear = 2, kKaFilterAnisotropic = 3 };

class IKavraRenderer : public IKavraRefCountObject {
public:
    /// The shutdown: drops every held object; kKaFailed when someone else still holds the renderer.
    virtual KaResult ReleaseDeviceResources() = 0;
    virtual bool IsDeviceLost() const = 0;
    /// Reset after a loss or a change of screen mode; kKaResetFailed or kKaInvalidArgument when
    /// the device refuses, kKaFailed when nothing is to be reset or the frame cannot be made.
    virtual KaResult RestoreDevice(const KaGraphicsSettings* settings) = 0;
    virtual const KaGraphicsSettings* GetSettings() const = 0;
    virtual IKavraTextureManager* GetTextureManager() const = 0;
    virtual IKavraSpriteDraw* GetSpriteDraw() const = 0;
    virtual void* GetParam() const = 0;
    virtual IKavraRenderCommandFactory* GetRenderCommandFactory() const = 0;
    virtual IKavraGraphics* GetGraphics() const = 0;
    /// KaClearFlags over the bound target; colour ARGB; kKaInvalidArgument when refused.
    virtual KaResult Clear(std::uint32_t flags, std::uint32_t color, float depth, std::uint32_t stencil) = 0;
    /// kKaFailed while the device is lost.
    virtual KaResult BeginScene() = 0;
    /// Discards the state log without undoing it.
    virtual KaResult EndScene() = 0;
    /// Puts the source of the off-screen frame onto the destination of the back buffer and
    /// shows it; kKaFailed (and the lost flag) when the device is lost.
    virtual KaResult Present(const KaRectF* source, const KaRectF* destination) = 0;
    /// kKaInvalidArgument for an index of 4 or more.
    virtual KaResult SetState(std::uint32_t index, bool value) = 0;
    /// kKaInvalidArgument for an index of 4 or more or a null out.
    virtual KaResult GetState(std::uint32_t index, std::uint8_t* out) = 0;
    /// The following SetState calls log the value they replace.
    virtual void BeginStateRecording() = 0;
    /// Puts the logged values back, newest first, and empties the log.
    virtual void RestoreRecordedStates() = 0;
    virtual KaResult SetTextureFilter(std::uint32_t stage, std::uint32_t kind) = 0;
    /// The kind of both filters of the stage; 0 when they differ.
    virtual std::uint32_t GetTextureFilter(std::uint32_t stage) = 0;
    /// The off-screen frame.
    virtual IKavraTexture* GetRenderTarget() const = 0;
    /// Binds a render-target texture; kKaInvalidArgument for any other texture.
    virtual KaResult SetRenderTarget(IKavraTexture* texture) = 0;
    /// Null unbinds the stage.
    virtual KaResult SetTexture(std::uint32_t stage, IKavraTexture* texture) = 0;
    virtual KaResult SetWorldTransform(const KaTransform* transform) = 0;
    virtual KaResult GetWorldTransform(KaTransform* out) = 0;
    /// Null selects the default camera; a refused projection leaves no camera current.
    virtual KaResult SetCamera(IKavraCamera* camera) = 0;
    virtual IKavraCamera* GetCamera() const = 0;
    /// Draws 24-byte vertices (x, y, z, ARGB, u, v) with the caller's states.
    virtual KaResult DrawUserPrimitives(std::uint32_t primitiveType, const void* vertices, std::uint32_t count) = 0;
    virtual KaResult DrawDebugGrid(std::uint32_t unused) = 0;
    /// count lines from pairs of points of three floats.
    virtual KaResult DrawLines(const float* points, std::uint32_t count, std::uint32_t color) = 0;
    /// The twelve edges of the box.
    virtual KaResult DrawBox(const KaOrientedBox* box, std::uint32_t color) = 0;
    /// kKaCreateFailed for null; kKaFailed for another kind or an empty hierarchy.
    virtual KaResult DrawMesh(IKavraBaseMesh* mesh) = 0;
    /// kKaInvalidArgument for null; draws the frame tree and leaves the world at identity.
    virtual KaResult DrawGeometry(IKavraGeometry* geometry) = 0;
    /// Each visible particle facing the camera; kKaFailed at the first failed draw.
    virtual KaResult DrawParticles(IKavraParticles* particles) = 0;
    /// The renderer's debug font; null before the renderer is attached and after the shutdown.
    virtual IKavraDebugFont* GetDebugFont() const = 0;
    /// A pixel shader from GLSL (platform/gl/GlPixelShader.h says what it sees);
    /// kKaInvalidArgument for null arguments, kKaFailed when it does not compile.
    virtual KaResult CreatePixelShader(const char* source, std::shared_ptr<platform::gl::DeviceShader>* out) = 0;
    /// Null returns to the built-in stages; kKaFailed when the device refuses.
    virtual KaResult SetPixelShader(platform::gl::DeviceShader* shader) = 0;
    /// count four-float constants from register start; kKaFailed past the last register.
    virtual KaResult SetPixelShaderConstantF(std::uint32_t start, const float* values, std::uint32_t count) = 0;
};

} // namespace Kavra::Graphics
