#pragma once
// The drawing device the engine's renderer stands on: a small fixed-function pipeline
// (render states, one texture stage combiner, samplers, three transforms) with immediate
// draws from memory, render-target textures and a back buffer that is presented.
// The state numbers follow the ones the engine's renderer and sprite drawer use.

#include "platform/picture/Picture.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class NativeWindow;
}

namespace platform::gl {

/// The window a device draws into (made with OpenGL support).
using NativeWindowHandle = platform::NativeWindow*;

enum class RenderState : std::uint32_t {
    DepthTest,     ///< 0 or 1
    DepthWrite,    ///< 0 or 1
    Lighting,      ///< 0 or 1 (kept for callers; drawing always uses the vertex colour)
    FillMode,      ///< FillMode values
    AlphaBlend,    ///< 0 or 1
    SrcBlend,      ///< BlendFactor values
    DestBlend,     ///< BlendFactor values
    AlphaTest,     ///< 0 or 1
    AlphaRef,      ///< 0..255
    AlphaFunc,     ///< CompareFunc values
    CullMode,      ///< CullMode values
    ShadeMode,     ///< kept for callers
    Specular,      ///< kept for callers
    Ambient,       ///< ARGB, kept for callers
    ScissorTest,   ///< 0 or 1
    Count
};

enum FillMode : std::uint32_t { kFillPoint = 1, kFillWireframe = 2, kFillSolid = 3 };
enum CullMode : std::uint32_t { kCullNone = 1, kCullClockwise = 2, kCullCounterClockwise = 3 };

enum BlendFactor : std::uint32_t {
    kBlendZero = 1, kBlendOne, kBlendSrcColor, kBlendInvSrcColor, kBlendSrcAlpha, kBlendInvSrcAlpha,
    kBlendDestAlpha, kBlendInvDestAlpha, kBlendDestColor, kBlendInvDestColor
};

enum CompareFunc : std::uint32_t {
    kCompareNever = 1, kCompareLess, kCompareEqual, kCompareLessEqual, kCompareGreater,
    kCompareNotEqual, kCompareGreaterEqual, kCompareAlways
};

/// Texture stage states of the combiner.
enum class StageState : std::uint32_t { ColorOp, ColorArg1, ColorArg2, AlphaOp, AlphaArg1, AlphaArg2, Count };

enum StageOp : std::uint32_t { kOpDisable = 1, kOpSelectArg1, kOpSelectArg2, kOpModulate, kOpAdd = 7 };
enum StageArg : std::uint32_t { kArgDiffuse = 0, kArgCurrent = 1, kArgTexture = 2, kArgAlphaReplicate = 0x20 };

enum class SamplerState : std::uint32_t { MagFilter, MinFilter, MipFilter, Count };
enum TextureFilter : std::uint32_t { kFilterNone = 0, kFilterPoint = 1, kFilterLinear = 2, kFilterAnisotropic = 3 };

enum class TransformKind : std::uint32_t { World, View, Projection, Count };

enum class PrimitiveKind : std::uint32_t {
    PointList = 1, LineList, LineStrip, TriangleList, TriangleStrip, TriangleFan
};

/// Vertex layouts: position x, y, z and an ARGB colour, optionally followed by u, v.
enum VertexFormat : std::uint32_t { kVertexPositionColor = 0x42, kVertexPositionColorUv = 0x142 };

enum ClearFlags : std::uint32_t { kClearTarget = 1, kClearDepth = 2, kClearStencil = 4 };

constexpr std::uint32_t kStageCount = 8;

/// Row-major 4 x 4 matrix for row vectors (a position times the matrix).
using Matrix4 = std::array<float, 16>;
Matrix4 IdentityMatrix();
Matrix4 Multiply(const Matrix4& a, const Matrix4& b);

struct Viewport {
    std::uint32_t x = 0, y = 0, width = 0, height = 0;
    float minZ = 0.0f, maxZ = 1.0f;
};

/// What the device offers; shader versions use the engine's version tokens.
struct DeviceCaps {
    std::uint32_t vertexShaderVersion = 0;
    std::uint32_t pixelShaderVersion = 0;
    std::uint32_t maxTextureSize = 0;
};

struct PresentParameters {
    std::uint32_t backBufferWidth = 640;
    std::uint32_t backBufferHeight = 480;
    bool windowed = true;
    bool vsync = false;
};

/// Answers of presenting, testing and resetting.
enum class DeviceStatus { Ok, Lost, NotReset, Failed, OutOfMemory, DriverError, InvalidCall };

/// A texture of the device. Made on any thread; its pixels reach the graphics card on the
/// thread that draws, the first time it is used there.
class DeviceTexture {
public:
    virtual ~DeviceTexture() = default;
    virtual std::uint32_t Width() const = 0;
    virtual std::uint32_t Height() const = 0;
    virtual bool IsRenderTarget() const = 0;
    /// False while the pixels still wait for their upload.
    virtual bool IsReady() const = 0;
};

/// A shader stage a caller made; none exists yet beyond the built-in pipeline.
class DeviceShader {
public:
    virtual ~DeviceShader() = default;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    /// Makes the device's context current on the calling thread (the drawing thread).
    virtual bool MakeCurrent() = 0;
    /// Lets go of the context on the calling thread, so another thread can take it.
    virtual void ReleaseCurrent() = 0;

    virtual DeviceCaps GetCaps() const = 0;
    /// The presentation parameters the device runs with now.
    virtual PresentParameters GetPresentParameters() const = 0;

    virtual bool SetRenderState(RenderState state, std::uint32_t value) = 0;
    virtual bool GetRenderState(RenderState state, std::uint32_t& value) const = 0;
    virtual bool SetStageState(std::uint32_t stage, StageState state, std::uint32_t value) = 0;
    virtual bool SetSamplerState(std::uint32_t stage, SamplerState state, std::uint32_t value) = 0;
    virtual bool GetSamplerState(std::uint32_t stage, SamplerState state, std::uint32_t& value) const = 0;
    /// Null unbinds the stage (texture arguments then read as opaque white).
    virtual bool SetTexture(std::uint32_t stage, DeviceTexture* texture) = 0;
    /// Null selects the built-in pipeline; no other vertex stage is offered.
    virtual bool SetVertexShader(DeviceShader* shader) = 0;
    /// A shader from CreatePixelShader, or null for the built-in combiner.
    virtual bool SetPixelShader(DeviceShader* shader) = 0;
    /// A pixel shader from the body of a GLSL fragment shader (see GlPixelShader.h for what it
    /// sees); drawing thread only; null when the source does not compile.
    virtual std::shared_ptr<DeviceShader> CreatePixelShader(const std::string& source) = 0;
    /// Sets count four-float constant registers from start; false past the last register.
    virtual bool SetPixelShaderConstants(std::uint32_t start, const float* values, std::uint32_t count) = 0;

    virtual bool SetTransform(TransformKind kind, const Matrix4& matrix) = 0;
    virtual bool GetTransform(TransformKind kind, Matrix4& matrix) const = 0;
    /// Pixels from the top-left corner of the bound target.
    virtual bool SetViewport(const Viewport& viewport) = 0;
    virtual bool GetViewport(Viewport& viewport) const = 0;
    virtual bool SetScissorRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) = 0;

    /// Binds a render-target texture, or the back buffer for null; the viewport becomes
    /// the whole target. False for a texture that is no render target.
    virtual bool SetRenderTarget(DeviceTexture* target) = 0;
    /// Clears the whole bound target (ClearFlags); colour is ARGB.
    virtual bool Clear(std::uint32_t flags, std::uint32_t argb, float depth, std::uint32_t stencil) = 0;
    virtual bool BeginScene() = 0;
    virtual bool EndScene() = 0;
    /// Shows the back buffer in the window; Lost when the device was lost.
    virtual DeviceStatus Present() = 0;
    virtual DeviceStatus TestCooperativeLevel() const = 0;
    /// Takes new presentation parameters; the back buffer is made again, textures stay.
    virtual DeviceStatus Reset(const PresentParameters& parameters) = 0;

    virtual bool SetVertexFormat(std::uint32_t format) = 0;
    /// Draws count primitives from vertices in memory, laid out as the vertex format says.
    virtual bool DrawUserPrimitives(PrimitiveKind kind, std::uint32_t count, const void* vertices,
                                    std::uint32_t stride) = 0;

    /// A texture of the given size; for render targets the content starts undefined.
    /// Null when the size is not possible. Callable from any thread.
    virtual std::shared_ptr<DeviceTexture> CreateTexture(std::uint32_t width, std::uint32_t height,
                                                         bool renderTarget) = 0;
    /// A texture holding the picture. Callable from any thread.
    virtual std::shared_ptr<DeviceTexture> CreateTextureFromPicture(picture::Picture picture) = 0;
    /// The texture's pixels, top row first; false when they cannot be read.
    virtual bool ReadPixels(DeviceTexture& texture, picture::Picture& out) = 0;
    /// The back buffer's pixels, top row first.
    virtual bool ReadBackBuffer(picture::Picture& out) = 0;
    /// Copies the source's picture into the destination from its top-left corner, clipped
    /// to the smaller of the two; false when either cannot be read or written.
    virtual bool CopyTexture(DeviceTexture& source, DeviceTexture& destination) = 0;
    /// Returns once every draw sent so far is finished (for measurements).
    virtual void Finish() = 0;
    /// Off: draws, clears and the present's copy to the window are dropped before they reach the
    /// driver, while textures, targets and states go on as before. The screen-text check reads
    /// where texts land, not their pixels, and spares the software renderer every frame's work.
    virtual void SetRasterizing(bool on) = 0;

    /// Test hook: the next Present reports a lost device, until a Reset.
    virtual void SimulateDeviceLoss() = 0;
    /// Test hook: the next count resets fail as the driver would.
    virtual void FailNextResets(int count) = 0;
};

/// Makes the OpenGL device on the window, current on the calling thread; null on failure.
std::unique_ptr<RenderDevice> CreateGlRenderDevice(NativeWindowHandle window, const PresentParameters& parameters);

} // namespace platform::gl
