#pragma once
// The OpenGL 3.3 core device: a context on an SDL window, render targets as framebuffer
// textures, a back buffer of its own size that Present scales into the window with the
// aspect ratio kept, and one program for the fixed-function stages. Consecutive draws that
// share every state are gathered and sent to GL as one draw.

#include "platform/gl/GlApi.h"
#include "platform/gl/GlPixelShader.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlTexture.h"
#include "platform/gl/RenderDevice.h"

#include <array>
#include <memory>
#include <vector>

struct SDL_Window;

namespace platform::gl {

class GlRenderDevice final : public RenderDevice {
public:
    /// Use CreateGlRenderDevice; the constructor only stores the window.
    GlRenderDevice(SDL_Window* window, const PresentParameters& parameters);
    ~GlRenderDevice() override;
    /// Makes the context and the GL objects; false when any of it fails.
    bool Create();

    bool MakeCurrent() override;
    void ReleaseCurrent() override;
    DeviceCaps GetCaps() const override { return caps_; }
    PresentParameters GetPresentParameters() const override { return parameters_; }

    bool SetRenderState(RenderState state, std::uint32_t value) override;
    bool GetRenderState(RenderState state, std::uint32_t& value) const override;
    bool SetStageState(std::uint32_t stage, StageState state, std::uint32_t value) override;
    bool SetSamplerState(std::uint32_t stage, SamplerState state, std::uint32_t value) override;
    bool GetSamplerState(std::uint32_t stage, SamplerState state, std::uint32_t& value) const override;
    bool SetTexture(std::uint32_t stage, DeviceTexture* texture) override;
    bool SetVertexShader(DeviceShader* shader) override;
    bool SetPixelShader(DeviceShader* shader) override;
    std::shared_ptr<DeviceShader> CreatePixelShader(const std::string& source) override;
    bool SetPixelShaderConstants(std::uint32_t start, const float* values, std::uint32_t count) override;

    bool SetTransform(TransformKind kind, const Matrix4& matrix) override;
    bool GetTransform(TransformKind kind, Matrix4& matrix) const override;
    bool SetViewport(const Viewport& viewport) override;
    bool GetViewport(Viewport& viewport) const override;
    bool SetScissorRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;

    bool SetRenderTarget(DeviceTexture* target) override;
    bool Clear(std::uint32_t flags, std::uint32_t argb, float depth, std::uint32_t stencil) override;
    bool BeginScene() override;
    bool EndScene() override;
    DeviceStatus Present() override;
    DeviceStatus TestCooperativeLevel() const override;
    DeviceStatus Reset(const PresentParameters& parameters) override;

    bool SetVertexFormat(std::uint32_t format) override;
    bool DrawUserPrimitives(PrimitiveKind kind, std::uint32_t count, const void* vertices,
                            std::uint32_t stride) override;

    std::shared_ptr<DeviceTexture> CreateTexture(std::uint32_t width, std::uint32_t height,
                                                 bool renderTarget) override;
    std::shared_ptr<DeviceTexture> CreateTextureFromPicture(picture::Picture picture) override;
    bool ReadPixels(DeviceTexture& texture, picture::Picture& out) override;
    bool ReadBackBuffer(picture::Picture& out) override;
    bool CopyTexture(DeviceTexture& source, DeviceTexture& destination) override;
    void Finish() override;
    void SetRasterizing(bool on) override { rasterizing_ = on; }

    void SimulateDeviceLoss() override { lost_ = true; }
    void FailNextResets(int count) override { failingResets_ = count; }

private:
    struct BatchVertex {
        float x, y, z;
        std::uint32_t argb;
        float u, v;
    };

    /// Draws the gathered vertices with the states they were gathered under.
    void Flush();
    /// Sends every state to GL before the next draw or clear.
    void ApplyPipeline();
    /// Binds the textures and samplers of the first count stages.
    void BindStages(std::uint32_t count);
    void BindTarget();
    bool MakeBackBuffer();
    void AppendVertex(const std::uint8_t* source);
    /// Draws the pending vertices first when a state is about to change.
    template <class T> bool Change(T& field, const T& value);

    SDL_Window* window_;
    void* context_ = nullptr;
    PresentParameters parameters_;
    DeviceCaps caps_;
    GlApi gl_;
    GlProgram program_;
    std::shared_ptr<GlGarbage> garbage_ = std::make_shared<GlGarbage>();
    GLuint vertexArray_ = 0, vertexBuffer_ = 0;
    std::array<GLuint, kStageCount> samplers_{};

    std::array<std::uint32_t, std::size_t(RenderState::Count)> renderStates_{};
    std::array<std::array<std::uint32_t, std::size_t(StageState::Count)>, kStageCount> stageStates_{};
    std::array<std::array<std::uint32_t, std::size_t(SamplerState::Count)>, kStageCount> samplerStates_{};
    std::array<std::shared_ptr<GlTexture>, kStageCount> textures_{};
    std::array<Matrix4, std::size_t(TransformKind::Count)> transforms_{};
    Viewport viewport_;
    std::array<std::int32_t, 4> scissor_{};
    std::shared_ptr<GlTexture> backBuffer_;
    std::shared_ptr<GlTexture> target_;
    std::uint32_t vertexFormat_ = 0;
    std::shared_ptr<GlPixelShader> pixelShader_;
    std::array<float, 4 * GlPixelShader::kConstantCount> constants_{};

    std::vector<BatchVertex> batch_;
    GLenum batchMode_ = GL_TRIANGLES;
    bool pipelineDirty_ = true;
    bool lost_ = false;
    bool rasterizing_ = true;
    int failingResets_ = 0;
};

} // namespace platform::gl
