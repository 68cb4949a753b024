/*
 * Draws fixed-function style primitives by collecting them on the CPU and sending them to OpenGL
 * in batches. DrawUserPrimitives expands its input into points, lines or triangles in batch_, and
 * Flush issues them as one draw call. Setters that affect drawing flush before they change a
 * value, so batched vertices are drawn with the state they were issued under, and then set
 * pipelineDirty_ so that ApplyPipeline sends the state again. Drawing goes into a texture, by
 * default the back buffer, which Present scales into the window. Code that changes GL state
 * elsewhere must restore it, through BindTarget for the framebuffer and pipelineDirty_ for the
 * pipeline.
 */
#include "platform/gl/GlRenderDevice.h"

#include "platform/window/NativeWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace platform::gl {
namespace {

constexpr std::uint32_t kShaderModel3Vertex = 0xFFFE0300; // what GLSL 3.30 offers at least
constexpr std::uint32_t kShaderModel3Pixel = 0xFFFF0300;

GLenum BlendFactorToGl(std::uint32_t factor)
{
    // Indexed by the factor's number: 5 gives GL_SRC_ALPHA and 6 gives GL_ONE_MINUS_SRC_ALPHA.
    // Slot 0 holds GL_ZERO just as slot 1 does, and numbers above 10 fall back to GL_ONE.
    static constexpr GLenum kTable[] = {
        GL_ZERO, GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA,
        GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
    };
    return factor < std::size(kTable) ? kTable[factor] : GL_ONE;
}

GLint MagFilterToGl(std::uint32_t filter)
{
    // GL magnifies with nearest or linear alone, so filter numbers above kFilterLinear are treated
    // as linear too.
    return filter >= kFilterLinear ? GL_LINEAR : GL_NEAREST;
}

// GL packs the filter within a level and the choice between levels into one value, so the two
// settings are combined here. For example, a linear filter with kFilterPoint for mip gives
// GL_LINEAR_MIPMAP_NEAREST. A mip value that is neither none nor point blends between two levels.
GLint MinFilterToGl(std::uint32_t filter, std::uint32_t mip)
{
    const bool linear = filter >= kFilterLinear;
    if (mip == kFilterNone)
        return linear ? GL_LINEAR : GL_NEAREST;
    if (mip == kFilterPoint)
        return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

// Fixed-function defaults of a fresh device.
void ResetStates(std::array<std::uint32_t, std::size_t(RenderState::Count)>& states)
{
    auto set = [&](RenderState state, std::uint32_t value) { states[std::size_t(state)] = value; };
    set(RenderState::DepthTest, 1);
    set(RenderState::DepthWrite, 1);
    set(RenderState::Lighting, 1);
    set(RenderState::FillMode, kFillSolid);
    set(RenderState::AlphaBlend, 0);
    set(RenderState::SrcBlend, kBlendOne);
    set(RenderState::DestBlend, kBlendZero);
    set(RenderState::AlphaTest, 0);
    set(RenderState::AlphaRef, 0);
    set(RenderState::AlphaFunc, kCompareAlways);
    set(RenderState::CullMode, kCullCounterClockwise);
    set(RenderState::ShadeMode, 2);
    set(RenderState::Specular, 0);
    set(RenderState::Ambient, 0);
    set(RenderState::ScissorTest, 0);
}

} // namespace

Matrix4 IdentityMatrix()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// Row-major product in which a is applied first when a row vector is multiplied from the left.
// World times view times projection is therefore written Multiply(Multiply(world, view),
// projection), and swapping the arguments changes the result.
Matrix4 Multiply(const Matrix4& a, const Matrix4& b)
{
    Matrix4 out{};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[row * 4 + k] * b[k * 4 + col];
            out[row * 4 + col] = sum;
        }
    return out;
}

// Returns null without a window or when Create fails, so a caller that gets a device can use it at
// once.
std::unique_ptr<RenderDevice> CreateGlRenderDevice(NativeWindowHandle window, const PresentParameters& parameters)
{
    if (!window)
        return nullptr;
    auto device = std::make_unique<GlRenderDevice>(window->GetSdlWindow(), parameters);
    if (!device->Create())
        return nullptr;
    return device;
}

GlRenderDevice::GlRenderDevice(SDL_Window* window, const PresentParameters& parameters)
    : window_(window), parameters_(parameters)
{
    ResetStates(renderStates_);
    // These values are read back by StageState index, so their order has to follow that enum.
    // Stages start disabled, and stage 0 is then set to multiply texture and vertex colour and to
    // take its alpha from the texture.
    for (auto& stage : stageStates_)
        stage = {kOpDisable, kArgTexture, kArgCurrent, kOpDisable, kArgTexture, kArgCurrent};
    stageStates_[0][std::size_t(StageState::ColorOp)] = kOpModulate;
    stageStates_[0][std::size_t(StageState::AlphaOp)] = kOpSelectArg1;
    for (auto& sampler : samplerStates_)
        sampler = {kFilterPoint, kFilterPoint, kFilterNone};
    transforms_.fill(IdentityMatrix());
}

GlRenderDevice::~GlRenderDevice()
{
    if (!context_)
        return;
    // Deleting GL objects needs this device's context, which may not be the current one on entry.
    MakeCurrent();
    // The references go before Collect so that names queued by objects that die here are still
    // deleted while the context exists.
    textures_ = {};
    target_.reset();
    backBuffer_.reset();
    garbage_->Collect(gl_);
    program_.Destroy(gl_);
    gl_.DeleteBuffers(1, &vertexBuffer_);
    gl_.DeleteVertexArrays(1, &vertexArray_);
    gl_.DeleteSamplers(GLsizei(samplers_.size()), samplers_.data());
    SDL_GL_DeleteContext(context_);
}

bool GlRenderDevice::Create()
{
    // SDL applies these attributes when a context is created, so they must be set before
    // SDL_GL_CreateContext.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    context_ = SDL_GL_CreateContext(window_);
    // The order matters: loading needs a current context, and building the program needs the
    // loaded functions.
    if (!context_ || !MakeCurrent() || !gl_.Load() || !program_.Build(gl_))
        return false;
    GLint maxSize = 0;
    gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    caps_ = {kShaderModel3Vertex, kShaderModel3Pixel, std::uint32_t(maxSize)};

    gl_.GenVertexArrays(1, &vertexArray_);
    gl_.BindVertexArray(vertexArray_);
    gl_.GenBuffers(1, &vertexBuffer_);
    // VertexAttribPointer records the buffer bound now, so this must come before the attribute
    // setup.
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const GLsizei stride = sizeof(BatchVertex);
    gl_.VertexAttribPointer(GlProgram::kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    // Normalized bytes reach the shader as 0..1. On a little-endian machine argb lies in memory as
    // blue, green, red, alpha, which the vertex stage swizzles back into order.
    gl_.VertexAttribPointer(GlProgram::kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<void*>(offsetof(BatchVertex, argb)));
    gl_.VertexAttribPointer(GlProgram::kUvAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(BatchVertex, u)));
    for (GLuint attribute : {GlProgram::kPositionAttribute, GlProgram::kColorAttribute, GlProgram::kUvAttribute})
        gl_.EnableVertexAttribArray(attribute);
    gl_.GenSamplers(GLsizei(samplers_.size()), samplers_.data());
    SDL_GL_SetSwapInterval(parameters_.vsync ? 1 : 0);
    if (!MakeBackBuffer())
        return false;
    return gl_.GetError() == GL_NO_ERROR;
}

// Replaces the back buffer using the size in parameters_ and makes it the current target. Create
// and Reset share it, so parameters_ must already hold the new size.
bool GlRenderDevice::MakeBackBuffer()
{
    backBuffer_ = std::make_shared<GlTexture>(parameters_.backBufferWidth, parameters_.backBufferHeight,
                                              true, std::nullopt, garbage_);
    if (!backBuffer_->Framebuffer(gl_))
        return false;
    return SetRenderTarget(nullptr);
}

bool GlRenderDevice::MakeCurrent()
{
    return context_ && SDL_GL_MakeCurrent(window_, context_) == 0;
}

// Pending vertices are drawn first, because GL calls have no context to go to after this.
void GlRenderDevice::ReleaseCurrent()
{
    Flush();
    SDL_GL_MakeCurrent(window_, nullptr);
}

// The central rule of the setters: flush, then write, then mark dirty. Writing first would draw
// the pending batch with the new value, and marking first would be undone, since Flush can run
// ApplyPipeline, which clears the flag. An equal value returns early, so repeated settings do not
// break up a batch.
template <class T> bool GlRenderDevice::Change(T& field, const T& value)
{
    if (field == value)
        return false;
    Flush();
    field = value;
    pipelineDirty_ = true;
    return true;
}

bool GlRenderDevice::SetRenderState(RenderState state, std::uint32_t value)
{
    if (state >= RenderState::Count)
        return false;
    Change(renderStates_[std::size_t(state)], value);
    return true;
}

bool GlRenderDevice::GetRenderState(RenderState state, std::uint32_t& value) const
{
    if (state >= RenderState::Count)
        return false;
    value = renderStates_[std::size_t(state)];
    return true;
}

bool GlRenderDevice::SetStageState(std::uint32_t stage, StageState state, std::uint32_t value)
{
    if (stage >= kStageCount || state >= StageState::Count)
        return false;
    Change(stageStates_[stage][std::size_t(state)], value);
    return true;
}

bool GlRenderDevice::SetSamplerState(std::uint32_t stage, SamplerState state, std::uint32_t value)
{
    if (stage >= kStageCount || state >= SamplerState::Count)
        return false;
    Change(samplerStates_[stage][std::size_t(state)], value);
    return true;
}

bool GlRenderDevice::GetSamplerState(std::uint32_t stage, SamplerState state, std::uint32_t& value) const
{
    if (stage >= kStageCount || state >= SamplerState::Count)
        return false;
    value = samplerStates_[stage][std::size_t(state)];
    return true;
}

bool GlRenderDevice::SetTexture(std::uint32_t stage, DeviceTexture* texture)
{
    if (stage >= kStageCount)
        return false;
    // The cast tells a null texture, which clears the stage, from a texture of another class,
    // which is refused.
    auto* glTexture = dynamic_cast<GlTexture*>(texture);
    if (texture && !glTexture)
        return false;
    if (textures_[stage].get() == glTexture)
        return true;
    Flush();
    // The stage shares ownership, so a bound texture stays alive after the caller lets go of it.
    // This requires textures to be owned by a shared_ptr, as those made by CreateTexture are.
    textures_[stage] = glTexture ? glTexture->shared_from_this() : nullptr;
    pipelineDirty_ = true;
    return !glTexture || glTexture->Realize(gl_);
}

// Vertices go through the built-in vertex stage, so null is the one value accepted.
bool GlRenderDevice::SetVertexShader(DeviceShader* shader) { return shader == nullptr; }

bool GlRenderDevice::SetPixelShader(DeviceShader* shader)
{
    auto* glShader = dynamic_cast<GlPixelShader*>(shader);
    if (shader && !glShader)
        return false;
    if (pixelShader_.get() != glShader) {
        Flush();
        pixelShader_ = glShader ? glShader->shared_from_this() : nullptr;
        pipelineDirty_ = true;
    }
    return true;
}

std::shared_ptr<DeviceShader> GlRenderDevice::CreatePixelShader(const std::string& source)
{
    Flush();
    pipelineDirty_ = true; // creation makes its own program current
    return GlPixelShader::Create(gl_, source, garbage_);
}

// start and count are counted in registers of four floats. With 32 registers, start 30 takes a
// count of up to 2, and the floats land from index 120 on.
bool GlRenderDevice::SetPixelShaderConstants(std::uint32_t start, const float* values, std::uint32_t count)
{
    // start is checked before the subtraction, which would otherwise wrap around for a start above
    // 32.
    if (!values || start > GlPixelShader::kConstantCount || count > GlPixelShader::kConstantCount - start)
        return false;
    Flush();
    std::copy_n(values, 4 * count, constants_.begin() + 4 * start);
    pipelineDirty_ = true;
    return true;
}

bool GlRenderDevice::SetTransform(TransformKind kind, const Matrix4& matrix)
{
    if (kind >= TransformKind::Count)
        return false;
    Change(transforms_[std::size_t(kind)], matrix);
    return true;
}

bool GlRenderDevice::GetTransform(TransformKind kind, Matrix4& matrix) const
{
    if (kind >= TransformKind::Count)
        return false;
    matrix = transforms_[std::size_t(kind)];
    return true;
}

bool GlRenderDevice::SetViewport(const Viewport& viewport)
{
    if (viewport.width == 0 || viewport.height == 0)
        return false;
    // Flushes and marks dirty even when the viewport is unchanged, unlike the setters that go
    // through Change.
    Flush();
    viewport_ = viewport;
    pipelineDirty_ = true;
    return true;
}

bool GlRenderDevice::GetViewport(Viewport& viewport) const
{
    viewport = viewport_;
    return true;
}

bool GlRenderDevice::SetScissorRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    Change(scissor_, std::array<std::int32_t, 4>{left, top, right, bottom});
    return true;
}

bool GlRenderDevice::SetRenderTarget(DeviceTexture* target)
{
    // Null selects the back buffer. A texture of another class casts to null and is refused on the
    // next line.
    auto* glTarget = target ? dynamic_cast<GlTexture*>(target) : backBuffer_.get();
    if (!glTarget || !glTarget->IsRenderTarget())
        return false;
    // The pending batch belongs to the old target, which is still bound at this point.
    Flush();
    if (!glTarget->Framebuffer(gl_))
        return false;
    target_ = glTarget->shared_from_this();
    // A new target resets the viewport to its full size, so a caller that wants a smaller one must
    // set it after this call. The flag is set even if the target is the same one again.
    viewport_ = {0, 0, glTarget->Width(), glTarget->Height(), 0.0f, 1.0f};
    pipelineDirty_ = true;
    BindTarget();
    return true;
}

void GlRenderDevice::BindTarget()
{
    // Binds for both reading and drawing. Methods that bind other framebuffers end with this call,
    // because Flush draws into whatever is bound.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, target_->Framebuffer(gl_));
}

bool GlRenderDevice::Clear(std::uint32_t flags, std::uint32_t argb, float depth, std::uint32_t stencil)
{
    // Rejects a call without flags or with a value above the three known flags together.
    if (flags == 0 || flags > (kClearTarget | kClearDepth | kClearStencil))
        return false;
    Flush();
    // Besides the destructor, this is where queued GL names are collected, so objects dropped
    // during a frame wait for the next Clear. It runs before the rasterizing_ check and so happens
    // without drawing too.
    garbage_->Collect(gl_);
    if (!rasterizing_)
        return true;
    ApplyPipeline();
    // A clear covers the viewport, whatever the scissor and write masks say.
    gl_.Enable(GL_SCISSOR_TEST);
    // glClear ignores the viewport but honours the scissor, so the viewport's rectangle is set as
    // the scissor.
    gl_.Scissor(GLint(viewport_.x), GLint(viewport_.y), GLsizei(viewport_.width), GLsizei(viewport_.height));
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_.DepthMask(GL_TRUE);
    GLbitfield mask = 0;
    if (flags & kClearTarget) {
        // Splits the colour into channels: 0xFF336699 gives red 51/255 = 0.2, green 0.4, blue 0.6
        // and alpha 1.
        gl_.ClearColor(((argb >> 16) & 255) / 255.0f, ((argb >> 8) & 255) / 255.0f, (argb & 255) / 255.0f,
                       (argb >> 24) / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & kClearDepth) {
        gl_.ClearDepth(depth);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & kClearStencil) {
        gl_.ClearStencil(GLint(stencil));
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    gl_.Clear(mask);
    // The scissor and write masks no longer match the render states, so the next draw has to send
    // them again.
    pipelineDirty_ = true;
    return gl_.GetError() == GL_NO_ERROR;
}

bool GlRenderDevice::BeginScene() { return true; }

bool GlRenderDevice::EndScene()
{
    Flush();
    return true;
}

DeviceStatus GlRenderDevice::Present()
{
    // The batch is dealt with before the early returns, so it does not carry over into the next
    // frame.
    Flush();
    if (lost_)
        return DeviceStatus::Lost;
    if (!rasterizing_)
        return DeviceStatus::Ok;
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
    // Keep the back buffer's aspect ratio inside the window; the rest stays black.
    const double scale = std::min(double(drawableWidth) / parameters_.backBufferWidth,
                                  double(drawableHeight) / parameters_.backBufferHeight);
    // An 800 by 600 back buffer in a 1920 by 1080 window has scale min(2.4, 1.8) = 1.8, giving
    // 1440 by 1080 with left = 240 and bottom = 0.
    const int width = int(parameters_.backBufferWidth * scale + 0.5);
    const int height = int(parameters_.backBufferHeight * scale + 0.5);
    const int left = (drawableWidth - width) / 2, bottom = (drawableHeight - height) / 2;
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor would cut both the clear and the blit, so it is off until ApplyPipeline sends it
    // again.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.ClearColor(0, 0, 0, 1);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer_->Framebuffer(gl_));
    // The back buffer is stored top row first; the window's rows count from the bottom.
    gl_.BlitFramebuffer(0, 0, GLint(parameters_.backBufferWidth), GLint(parameters_.backBufferHeight), left,
                        bottom + height, left + width, bottom, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    SDL_GL_SwapWindow(window_);
    // Both framebuffer bindings were changed above, and later draws expect the target's.
    BindTarget();
    pipelineDirty_ = true;
    return gl_.GetError() == GL_NO_ERROR ? DeviceStatus::Ok : DeviceStatus::Failed;
}

DeviceStatus GlRenderDevice::TestCooperativeLevel() const
{
    return lost_ ? DeviceStatus::NotReset : DeviceStatus::Ok;
}

DeviceStatus GlRenderDevice::Reset(const PresentParameters& parameters)
{
    // While the counter is above zero, a call uses up one count and fails before anything is
    // changed.
    if (failingResets_ > 0) {
        --failingResets_;
        return DeviceStatus::DriverError;
    }
    // The size is checked before parameters_ is overwritten, so a refused call leaves the device
    // as it was.
    if (parameters.backBufferWidth == 0 || parameters.backBufferHeight == 0 ||
        parameters.backBufferWidth > caps_.maxTextureSize || parameters.backBufferHeight > caps_.maxTextureSize)
        return DeviceStatus::InvalidCall;
    Flush();
    parameters_ = parameters;
    SDL_GL_SetSwapInterval(parameters_.vsync ? 1 : 0);
    // The target and viewport return to the new back buffer, while render states, transforms and
    // bound textures keep their values. lost_ is cleared only after this has succeeded.
    if (!MakeBackBuffer())
        return DeviceStatus::DriverError;
    lost_ = false;
    return DeviceStatus::Ok;
}

// No flush is needed, because vertices are converted to BatchVertex as they are appended and the
// format affects later appends alone.
bool GlRenderDevice::SetVertexFormat(std::uint32_t format)
{
    if (format != kVertexPositionColor && format != kVertexPositionColorUv)
        return false;
    vertexFormat_ = format;
    return true;
}

void GlRenderDevice::AppendVertex(const std::uint8_t* source)
{
    // Starts from a value-initialized vertex because the shorter format fills just 16 bytes, three
    // position floats and the colour. The longer one adds two texture coordinates for 24, so the
    // leading layout of BatchVertex must match the callers' vertices.
    BatchVertex vertex{};
    std::memcpy(&vertex, source, vertexFormat_ == kVertexPositionColorUv ? 24 : 16);
    batch_.push_back(vertex);
}

// count is the number of primitives, not vertices, and vertices must hold as many as the kind
// implies: a strip of 2 triangles reads 4, a list reads 6. The data is copied, so the caller may
// reuse its memory on return.
bool GlRenderDevice::DrawUserPrimitives(PrimitiveKind kind, std::uint32_t count, const void* vertices,
                                        std::uint32_t stride)
{
    const std::uint32_t minimumStride = vertexFormat_ == kVertexPositionColorUv ? 24 : 16;
    if (!vertices || count == 0 || vertexFormat_ == 0 || stride < minimumStride)
        return false;
    // Strips and fans are expanded into plain lists, so separate calls can share one batch without
    // being joined to each other.
    const GLenum mode = kind == PrimitiveKind::PointList                                   ? GL_POINTS
                        : kind == PrimitiveKind::LineList || kind == PrimitiveKind::LineStrip ? GL_LINES
                                                                                            : GL_TRIANGLES;
    // A batch is drawn with a single mode, so the pending one must go out before batchMode_
    // changes.
    if (mode != batchMode_) {
        Flush();
        batchMode_ = mode;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(vertices);
    // Widened to size_t before multiplying, so a large index times the stride does not wrap at 32
    // bits.
    auto at = [&](std::uint32_t index) { return bytes + std::size_t(index) * stride; };
    switch (kind) {
    case PrimitiveKind::PointList:
        for (std::uint32_t i = 0; i < count; ++i)
            AppendVertex(at(i));
        break;
    case PrimitiveKind::LineList:
        for (std::uint32_t i = 0; i < 2 * count; ++i)
            AppendVertex(at(i));
        break;
    case PrimitiveKind::LineStrip:
        // Inner points are repeated: 2 lines over points 0, 1, 2 become 0-1 and 1-2.
        for (std::uint32_t i = 0; i < count; ++i) {
            AppendVertex(at(i));
            AppendVertex(at(i + 1));
        }
        break;
    case PrimitiveKind::TriangleList:
        for (std::uint32_t i = 0; i < 3 * count; ++i)
            AppendVertex(at(i));
        break;
    case PrimitiveKind::TriangleStrip:
        // Every second triangle of a strip is turned around to keep one winding.
        for (std::uint32_t i = 0; i < count; ++i) {
            // Two triangles over vertices 0 to 3 become 0, 1, 2 and 1, 3, 2. Without the swap,
            // culling would drop every second one.
            const bool odd = i & 1;
            AppendVertex(at(i));
            AppendVertex(at(odd ? i + 2 : i + 1));
            AppendVertex(at(odd ? i + 1 : i + 2));
        }
        break;
    case PrimitiveKind::TriangleFan:
        // Two triangles over vertices 0 to 3 become 0, 1, 2 and 0, 2, 3.
        for (std::uint32_t i = 0; i < count; ++i) {
            AppendVertex(at(0));
            AppendVertex(at(i + 1));
            AppendVertex(at(i + 2));
        }
        break;
    default:
        return false;
    }
    return true;
}

// Sends the whole state rather than tracking single changes, and does nothing while the flag is
// clear. It does not bind the framebuffer; that is kept up to date by BindTarget.
void GlRenderDevice::ApplyPipeline()
{
    if (!pipelineDirty_)
        return;
    auto state = [&](RenderState s) { return renderStates_[std::size_t(s)]; };
    auto enable = [&](GLenum capability, bool on) { on ? gl_.Enable(capability) : gl_.Disable(capability); };

    gl_.Viewport(GLint(viewport_.x), GLint(viewport_.y), GLsizei(viewport_.width), GLsizei(viewport_.height));
    enable(GL_SCISSOR_TEST, state(RenderState::ScissorTest) != 0);
    // Turns edges into a size: left 10 and right 50 give a width of 40. Edges in the wrong order
    // give 0, since GL rejects negative sizes. Top is passed as it is, because rows are stored top
    // first.
    gl_.Scissor(scissor_[0], scissor_[1], std::max(0, scissor_[2] - scissor_[0]),
                std::max(0, scissor_[3] - scissor_[1]));
    enable(GL_BLEND, state(RenderState::AlphaBlend) != 0);
    gl_.BlendFunc(BlendFactorToGl(state(RenderState::SrcBlend)), BlendFactorToGl(state(RenderState::DestBlend)));
    enable(GL_DEPTH_TEST, state(RenderState::DepthTest) != 0);
    gl_.DepthFunc(GL_LEQUAL);
    gl_.DepthMask(state(RenderState::DepthWrite) ? GL_TRUE : GL_FALSE);
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Rows are stored top first, so a triangle that turns clockwise on the screen turns
    // counter-clockwise in GL's window coordinates.
    const std::uint32_t cull = state(RenderState::CullMode);
    enable(GL_CULL_FACE, cull == kCullClockwise || cull == kCullCounterClockwise);
    // With kCullClockwise, GL_CW counts as front, so triangles that are counter-clockwise to GL,
    // clockwise on the screen, are the back faces that get dropped.
    gl_.FrontFace(cull == kCullClockwise ? GL_CW : GL_CCW);
    gl_.CullFace(GL_BACK);
    const std::uint32_t fill = state(RenderState::FillMode);
    gl_.PolygonMode(GL_FRONT_AND_BACK, fill == kFillWireframe ? GL_LINE : fill == kFillPoint ? GL_POINT : GL_FILL);

    // The fixed-function program samples stage 0 alone, while a pixel shader can read s0 to s2.
    BindStages(pixelShader_ ? GlPixelShader::kSamplerCount : 1);
    GlTexture* texture = textures_[0].get();
    PipelineUniforms uniforms;
    uniforms.transform = Multiply(Multiply(transforms_[std::size_t(TransformKind::World)],
                                           transforms_[std::size_t(TransformKind::View)]),
                                  transforms_[std::size_t(TransformKind::Projection)]);
    // Clip space is 2 units wide, so a pixel is 2 / width and half of one is 1 / width. For a
    // width of 800 that is 0.00125.
    uniforms.pixelOffsetX = 1.0f / float(viewport_.width);
    uniforms.pixelOffsetY = 1.0f / float(viewport_.height);
    gl_.BindVertexArray(vertexArray_);
    // Flush uploads through this binding and does not bind the buffer itself.
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    pipelineDirty_ = false;
    if (pixelShader_) {
        pixelShader_->Use(gl_, uniforms.transform, uniforms.pixelOffsetX, uniforms.pixelOffsetY, constants_.data());
        return;
    }
    // Read after BindStages, which has tried to realize the texture. When it is not ready the
    // shader uses white instead of sampling.
    uniforms.hasTexture = texture && texture->IsReady();
    const auto& stage = stageStates_[0];
    uniforms.colorOp = GLint(stage[std::size_t(StageState::ColorOp)]);
    uniforms.colorArg1 = GLint(stage[std::size_t(StageState::ColorArg1)]);
    uniforms.colorArg2 = GLint(stage[std::size_t(StageState::ColorArg2)]);
    uniforms.alphaOp = GLint(stage[std::size_t(StageState::AlphaOp)]);
    uniforms.alphaArg1 = GLint(stage[std::size_t(StageState::AlphaArg1)]);
    uniforms.alphaArg2 = GLint(stage[std::size_t(StageState::AlphaArg2)]);
    uniforms.alphaTest = state(RenderState::AlphaTest) != 0;
    uniforms.alphaFunc = GLint(state(RenderState::AlphaFunc));
    // Keeps the low byte, as the shader compares it with an alpha of 0..255.
    uniforms.alphaRef = GLint(state(RenderState::AlphaRef) & 255);
    // Upload writes to the current program, so Use has to come first.
    program_.Use(gl_);
    program_.Upload(gl_, uniforms);
}

void GlRenderDevice::BindStages(std::uint32_t count)
{
    for (std::uint32_t stage = 0; stage < count; ++stage) {
        GlTexture* texture = textures_[stage].get();
        gl_.ActiveTexture(GL_TEXTURE0 + stage);
        // Realize runs before the bind, so name is asked for after the texture exists on the GL
        // side. A missing or failed texture binds 0 in place of the previous one.
        gl_.BindTexture(GL_TEXTURE_2D, texture && texture->Realize(gl_) ? texture->Name() : 0);
        const auto& sampler = samplerStates_[stage];
        // Sampler objects override the texture's own parameters. The wrap mode is not set here, so
        // it stays at GL's default of repeating.
        gl_.SamplerParameteri(samplers_[stage], GL_TEXTURE_MAG_FILTER,
                              MagFilterToGl(sampler[std::size_t(SamplerState::MagFilter)]));
        gl_.SamplerParameteri(samplers_[stage], GL_TEXTURE_MIN_FILTER,
                              MinFilterToGl(sampler[std::size_t(SamplerState::MinFilter)],
                                            sampler[std::size_t(SamplerState::MipFilter)]));
        gl_.BindSampler(stage, samplers_[stage]);
    }
    gl_.ActiveTexture(GL_TEXTURE0);
}

// Draws and empties the batch; with rasterizing_ off it empties it without drawing. State changes
// rely on being able to call it at any time, so an empty batch returns at once.
void GlRenderDevice::Flush()
{
    if (batch_.empty())
        return;
    if (!rasterizing_) {
        batch_.clear();
        return;
    }
    ApplyPipeline();
    // Allocates new storage for each batch, so the driver need not wait for an earlier draw that
    // still reads the old data.
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch_.size() * sizeof(BatchVertex)), batch_.data(), GL_STREAM_DRAW);
    gl_.DrawArrays(batchMode_, 0, GLsizei(batch_.size()));
    batch_.clear();
}

std::shared_ptr<DeviceTexture> GlRenderDevice::CreateTexture(std::uint32_t width, std::uint32_t height,
                                                             bool renderTarget)
{
    // Zero sizes and sizes above the driver's limit are refused here, before a texture object is
    // made.
    if (width == 0 || height == 0 || width > caps_.maxTextureSize || height > caps_.maxTextureSize)
        return nullptr;
    return std::make_shared<GlTexture>(width, height, renderTarget, std::nullopt, garbage_);
}

std::shared_ptr<DeviceTexture> GlRenderDevice::CreateTextureFromPicture(picture::Picture picture)
{
    if (picture.Empty() || picture.width > caps_.maxTextureSize || picture.height > caps_.maxTextureSize)
        return nullptr;
    // Copied out first because the picture is moved in the same call below, and the order in which
    // arguments are evaluated is not fixed.
    const std::uint32_t width = picture.width, height = picture.height;
    return std::make_shared<GlTexture>(width, height, false, std::move(picture), garbage_);
}

bool GlRenderDevice::ReadPixels(DeviceTexture& texture, picture::Picture& out)
{
    auto* glTexture = dynamic_cast<GlTexture*>(&texture);
    if (!glTexture)
        return false;
    // Pending draws may go to this very texture, so they have to land before it is read.
    Flush();
    const GLuint framebuffer = glTexture->Framebuffer(gl_);
    if (!framebuffer)
        return false;
    out.width = glTexture->Width();
    out.height = glTexture->Height();
    // Four bytes per pixel: 256 by 128 needs 131072. out is left untouched when the checks above
    // fail.
    out.rgba.assign(std::size_t(out.width) * out.height * 4, 0);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Rows are written without padding, matching the size reserved above.
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, GLsizei(out.width), GLsizei(out.height), GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    BindTarget();
    return gl_.GetError() == GL_NO_ERROR;
}

bool GlRenderDevice::CopyTexture(DeviceTexture& source, DeviceTexture& destination)
{
    auto* from = dynamic_cast<GlTexture*>(&source);
    auto* to = dynamic_cast<GlTexture*>(&destination);
    if (!from || !to)
        return false;
    Flush();
    const GLuint read = from->Framebuffer(gl_), draw = to->Framebuffer(gl_);
    if (!read || !draw)
        return false;
    // Copies the part both textures share without scaling. From 256 by 256 into 128 by 64, the top
    // left 128 by 64 pixels are copied.
    const GLint width = GLint(std::min(from->Width(), to->Width()));
    const GLint height = GLint(std::min(from->Height(), to->Height()));
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, read);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, draw);
    // A blit is cut by the scissor of the draw side, so it is switched off here and sent again
    // later through pipelineDirty_.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    BindTarget();
    pipelineDirty_ = true;
    return gl_.GetError() == GL_NO_ERROR;
}

// Blocks until the GPU has completed the work, including the batch that was still pending.
void GlRenderDevice::Finish()
{
    Flush();
    gl_.Finish();
}

// Reads the back buffer itself at its own size, even while another target is set, and not the
// scaled image in the window.
bool GlRenderDevice::ReadBackBuffer(picture::Picture& out)
{
    return ReadPixels(*backBuffer_, out);
}

} // namespace platform::gl
