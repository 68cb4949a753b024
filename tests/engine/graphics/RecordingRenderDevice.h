/*
 * Declares an in-memory render device and the texture it hands out. The code under test works
 * through the virtual interface, while the test holds the concrete type and uses its public
 * fields: it sets the statuses, caps and clearFails beforehand to steer results, and reads log,
 * lastVertices, lastStride and renderTarget afterwards. Nothing here empties the log, so a test
 * that checks one step clears it first.
 */
#pragma once
// A device that keeps its states and writes every call to a log, for tests of what the
// engine sends without a graphics card.

#include "platform/gl/RenderDevice.h"

#include <string>
#include <vector>

namespace Kavra::Graphics::Testing {

// Holds a size and a target flag, both fixed at construction, and no pixels. It reports ready from
// the start, so callers have no loading to wait for.
class RecordingTexture final : public platform::gl::DeviceTexture {
public:
    RecordingTexture(std::uint32_t width, std::uint32_t height, bool renderTarget)
        : width_(width), height_(height), renderTarget_(renderTarget) {}
    std::uint32_t Width() const override { return width_; }
    std::uint32_t Height() const override { return height_; }
    bool IsRenderTarget() const override { return renderTarget_; }
    bool IsReady() const override { return true; }

private:
    std::uint32_t width_, height_;
    bool renderTarget_;
};

class RecordingRenderDevice final : public platform::gl::RenderDevice {
public:
    explicit RecordingRenderDevice(platform::gl::PresentParameters parameters = {});

    // Entries in call order; the texts are built in the methods, and tests depend on their exact
    // form.
    std::vector<std::string> log;
    /// The vertices of the last draw, as floats (colours reinterpreted).
    std::vector<float> lastVertices;
    // Bytes per vertex in lastVertices: a stride of 24 means 6 floats for each vertex.
    std::uint32_t lastStride = 0;
    // Returned by each Present until a successful Reset puts it back to Ok, so one simulated loss
    // lasts over several frames.
    platform::gl::DeviceStatus presentStatus = platform::gl::DeviceStatus::Ok;
    // Separate from presentStatus: SimulateDeviceLoss leaves it alone, so a test that wants
    // TestCooperativeLevel to report a loss sets this field itself.
    platform::gl::DeviceStatus cooperativeStatus = platform::gl::DeviceStatus::Ok;
    // Anything but Ok makes Reset return it and change nothing else.
    platform::gl::DeviceStatus resetStatus = platform::gl::DeviceStatus::Ok;
    platform::gl::DeviceCaps caps{0xFFFE0300, 0xFFFF0300, 8192};
    // Makes Clear return false; its log entry is still written.
    bool clearFails = false;
    platform::gl::DeviceTexture* renderTarget = nullptr; ///< null: the back buffer

    /// The log entries that start with prefix.
    std::vector<std::string> Entries(const std::string& prefix) const;

    bool MakeCurrent() override { return true; }
    void ReleaseCurrent() override {}
    platform::gl::DeviceCaps GetCaps() const override { return caps; }
    platform::gl::PresentParameters GetPresentParameters() const override { return parameters_; }
    bool SetRenderState(platform::gl::RenderState state, std::uint32_t value) override;
    bool GetRenderState(platform::gl::RenderState state, std::uint32_t& value) const override;
    bool SetStageState(std::uint32_t stage, platform::gl::StageState state, std::uint32_t value) override;
    bool SetSamplerState(std::uint32_t stage, platform::gl::SamplerState state, std::uint32_t value) override;
    bool GetSamplerState(std::uint32_t stage, platform::gl::SamplerState state, std::uint32_t& value) const override;
    bool SetTexture(std::uint32_t stage, platform::gl::DeviceTexture* texture) override;
    bool SetVertexShader(platform::gl::DeviceShader* shader) override;
    bool SetPixelShader(platform::gl::DeviceShader* shader) override;
    // No shader can be had from this device, so callers must cope with null.
    std::shared_ptr<platform::gl::DeviceShader> CreatePixelShader(const std::string&) override { return nullptr; }
    bool SetPixelShaderConstants(std::uint32_t, const float*, std::uint32_t) override { return true; }
    bool SetTransform(platform::gl::TransformKind kind, const platform::gl::Matrix4& matrix) override;
    bool GetTransform(platform::gl::TransformKind kind, platform::gl::Matrix4& matrix) const override;
    bool SetViewport(const platform::gl::Viewport& viewport) override;
    bool GetViewport(platform::gl::Viewport& viewport) const override;
    bool SetScissorRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
    bool SetRenderTarget(platform::gl::DeviceTexture* target) override;
    bool Clear(std::uint32_t flags, std::uint32_t argb, float depth, std::uint32_t stencil) override;
    bool BeginScene() override;
    bool EndScene() override;
    platform::gl::DeviceStatus Present() override;
    platform::gl::DeviceStatus TestCooperativeLevel() const override { return cooperativeStatus; }
    platform::gl::DeviceStatus Reset(const platform::gl::PresentParameters& parameters) override;
    bool SetVertexFormat(std::uint32_t format) override;
    bool DrawUserPrimitives(platform::gl::PrimitiveKind kind, std::uint32_t count, const void* vertices,
                            std::uint32_t stride) override;
    std::shared_ptr<platform::gl::DeviceTexture> CreateTexture(std::uint32_t width, std::uint32_t height,
                                                               bool renderTarget) override;
    std::shared_ptr<platform::gl::DeviceTexture> CreateTextureFromPicture(platform::picture::Picture picture) override;
    // With no pixels stored there is nothing to read: both read calls fail and leave the picture
    // as it was.
    bool ReadPixels(platform::gl::DeviceTexture&, platform::picture::Picture&) override { return false; }
    bool ReadBackBuffer(platform::picture::Picture&) override { return false; }
    bool CopyTexture(platform::gl::DeviceTexture&, platform::gl::DeviceTexture&) override
    {
        log.push_back("CopyTexture");
        return true;
    }
    void Finish() override {}
    void SetRasterizing(bool) override {}
    void SimulateDeviceLoss() override { presentStatus = platform::gl::DeviceStatus::Lost; }
    // The count is not used: every Reset fails from here on, until the test sets resetStatus back
    // to Ok.
    void FailNextResets(int) override { resetStatus = platform::gl::DeviceStatus::DriverError; }

private:
    platform::gl::PresentParameters parameters_;
    // Zeroed, so a state that was not set yet reads 0 and not the default of a real device.
    std::uint32_t renderStates_[std::size_t(platform::gl::RenderState::Count)] = {};
    std::uint32_t samplerStates_[platform::gl::kStageCount][std::size_t(platform::gl::SamplerState::Count)] = {};
    platform::gl::Matrix4 transforms_[3];
    platform::gl::Viewport viewport_;
    // SetVertexFormat writes no entry of its own; the value shows up as "format=" in the next
    // draw.
    std::uint32_t vertexFormat_ = 0;
};

} // namespace Kavra::Graphics::Testing
