/*
 * Implements a render device that draws nothing: most setters append a short text entry such as
 * "CullMode=2" to the public log, and many also keep the value for the matching getter. Getters
 * and texture creation leave no entry. Clear, Present and Reset answer with whatever the public
 * status fields hold, which lets a test play a failing or lost device. A draw logs the vertex
 * format stored earlier, so SetVertexFormat has to come before it.
 */
#include "RecordingRenderDevice.h"

#include <cstring>

namespace Kavra::Graphics::Testing {

using namespace platform::gl;

namespace {

// Indexed by the numeric value of RenderState, so the names must follow the order of the enum, and
// a state added there needs a name here before it is set.
const char* const kRenderStateNames[] = {"DepthTest", "DepthWrite", "Lighting", "FillMode", "AlphaBlend",
                                         "SrcBlend",  "DestBlend",  "AlphaTest", "AlphaRef", "AlphaFunc",
                                         "CullMode",  "ShadeMode",  "Specular",  "Ambient",  "ScissorTest"};
const char* const kStageStateNames[] = {"ColorOp", "ColorArg1", "ColorArg2", "AlphaOp", "AlphaArg1", "AlphaArg2"};
const char* const kSamplerStateNames[] = {"MagFilter", "MinFilter", "MipFilter"};

} // namespace

RecordingRenderDevice::RecordingRenderDevice(PresentParameters parameters) : parameters_(parameters)
{
    for (auto& transform : transforms_)
        transform = IdentityMatrix();
    // Covers the whole back buffer with depth 0 to 1. Written straight to the member, so a new
    // device starts with an empty log.
    viewport_ = {0, 0, parameters.backBufferWidth, parameters.backBufferHeight, 0, 1};
}

std::vector<std::string> RecordingRenderDevice::Entries(const std::string& prefix) const
{
    std::vector<std::string> found;
    // rfind with start position 0 can match at the front only, which makes this a prefix test.
    // "Alpha" finds the AlphaBlend, AlphaTest, AlphaRef and AlphaFunc entries in call order; an
    // empty prefix returns the whole log.
    for (const auto& entry : log)
        if (entry.rfind(prefix, 0) == 0)
            found.push_back(entry);
    return found;
}

bool RecordingRenderDevice::SetRenderState(RenderState state, std::uint32_t value)
{
    log.push_back(std::string(kRenderStateNames[std::size_t(state)]) + "=" + std::to_string(value));
    renderStates_[std::size_t(state)] = value;
    return true;
}

bool RecordingRenderDevice::GetRenderState(RenderState state, std::uint32_t& value) const
{
    value = renderStates_[std::size_t(state)];
    return true;
}

bool RecordingRenderDevice::SetStageState(std::uint32_t stage, StageState state, std::uint32_t value)
{
    log.push_back("Stage" + std::to_string(stage) + "." + kStageStateNames[std::size_t(state)] + "=" +
                  std::to_string(value));
    return true;
}

bool RecordingRenderDevice::SetSamplerState(std::uint32_t stage, SamplerState state, std::uint32_t value)
{
    log.push_back("Sampler" + std::to_string(stage) + "." + kSamplerStateNames[std::size_t(state)] + "=" +
                  std::to_string(value));
    // stage indexes the array, so it must be below kStageCount.
    samplerStates_[stage][std::size_t(state)] = value;
    return true;
}

bool RecordingRenderDevice::GetSamplerState(std::uint32_t stage, SamplerState state, std::uint32_t& value) const
{
    value = samplerStates_[stage][std::size_t(state)];
    return true;
}

bool RecordingRenderDevice::SetTexture(std::uint32_t stage, DeviceTexture* texture)
{
    // The entry tells null from not null and nothing more; the pointer is not kept, so the device
    // has no claim on the texture.
    log.push_back("Texture" + std::to_string(stage) + (texture ? "=set" : "=null"));
    return true;
}

// GCC 12 false positive (-O2 and above): it sees the inlined move of a long string read past the short-string
// buffer it does not use.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
bool RecordingRenderDevice::SetVertexShader(DeviceShader*)
{
    log.push_back("VertexShader=null");
    return true;
}

bool RecordingRenderDevice::SetPixelShader(DeviceShader*)
{
    log.push_back("PixelShader=null");
    return true;
}
#pragma GCC diagnostic pop

bool RecordingRenderDevice::SetTransform(TransformKind kind, const Matrix4& matrix)
{
    // The entry gives the kind as a number and leaves the matrix out; a test reads that back
    // through GetTransform. The kind must fit the three slots of transforms_.
    log.push_back("Transform" + std::to_string(int(kind)));
    transforms_[std::size_t(kind)] = matrix;
    return true;
}

bool RecordingRenderDevice::GetTransform(TransformKind kind, Matrix4& matrix) const
{
    matrix = transforms_[std::size_t(kind)];
    return true;
}

bool RecordingRenderDevice::SetViewport(const Viewport& viewport)
{
    log.push_back("Viewport=" + std::to_string(viewport.width) + "x" + std::to_string(viewport.height));
    viewport_ = viewport;
    return true;
}

bool RecordingRenderDevice::GetViewport(Viewport& viewport) const
{
    viewport = viewport_;
    return true;
}

bool RecordingRenderDevice::SetScissorRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return true; }

bool RecordingRenderDevice::SetRenderTarget(DeviceTexture* target)
{
    // Refused before anything is logged or changed, so the earlier target and viewport stay in
    // force.
    if (target && !target->IsRenderTarget())
        return false;
    // GCC 12 false positive (-O2 and above): it sees the inlined move of a long string read past the
    // short-string buffer it does not use.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
    log.push_back(target ? "RenderTarget=texture" : "RenderTarget=backbuffer");
#pragma GCC diagnostic pop
    renderTarget = target;
    // A new target resets the viewport to its full size without a "Viewport=" entry, so a smaller
    // viewport has to be set after the target, not before it.
    viewport_ = target ? Viewport{0, 0, target->Width(), target->Height(), 0, 1}
                       : Viewport{0, 0, parameters_.backBufferWidth, parameters_.backBufferHeight, 0, 1};
    return true;
}

bool RecordingRenderDevice::Clear(std::uint32_t flags, std::uint32_t, float, std::uint32_t)
{
    log.push_back("Clear=" + std::to_string(flags));
    return !clearFails;
}

bool RecordingRenderDevice::BeginScene()
{
    log.push_back("BeginScene");
    return true;
}

bool RecordingRenderDevice::EndScene()
{
    log.push_back("EndScene");
    return true;
}

DeviceStatus RecordingRenderDevice::Present()
{
    log.push_back("Present");
    return presentStatus;
}

DeviceStatus RecordingRenderDevice::Reset(const PresentParameters& parameters)
{
    log.push_back("Reset=" + std::to_string(parameters.backBufferWidth) + "x" +
                  std::to_string(parameters.backBufferHeight));
    // A failed attempt stays in the log but leaves the parameters and statuses alone. After a
    // success, Present and TestCooperativeLevel report Ok again.
    if (resetStatus != DeviceStatus::Ok)
        return resetStatus;
    parameters_ = parameters;
    presentStatus = DeviceStatus::Ok;
    cooperativeStatus = DeviceStatus::Ok;
    return DeviceStatus::Ok;
}

bool RecordingRenderDevice::SetVertexFormat(std::uint32_t format)
{
    vertexFormat_ = format;
    return true;
}

bool RecordingRenderDevice::DrawUserPrimitives(PrimitiveKind kind, std::uint32_t count, const void* vertices,
                                               std::uint32_t stride)
{
    log.push_back("Draw kind=" + std::to_string(int(kind)) + " count=" + std::to_string(count) +
                  " format=" + std::to_string(vertexFormat_));
    // A line list needs two vertices per line, so 3 lines take 6. Other kinds are counted like
    // strips or fans, where 2 triangles take 4.
    const std::uint32_t vertexCount = kind == PrimitiveKind::LineList ? count * 2 : count + 2;
    // Sized in floats for the bytes copied next: 4 vertices of 24 bytes are 96 bytes, or 24
    // floats. The total must divide by sizeof(float), or the copy would write past the end.
    lastVertices.assign(std::size_t(vertexCount) * stride / sizeof(float), 0);
    std::memcpy(lastVertices.data(), vertices, std::size_t(vertexCount) * stride);
    lastStride = stride;
    return true;
}

std::shared_ptr<DeviceTexture> RecordingRenderDevice::CreateTexture(std::uint32_t width, std::uint32_t height,
                                                                    bool renderTarget)
{
    if (width == 0 || height == 0)
        return nullptr;
    return std::make_shared<RecordingTexture>(width, height, renderTarget);
}

std::shared_ptr<DeviceTexture> RecordingRenderDevice::CreateTextureFromPicture(platform::picture::Picture picture)
{
    // The size is all that survives: the pixels are dropped, and SetRenderTarget refuses the
    // result.
    return std::make_shared<RecordingTexture>(picture.width, picture.height, false);
}

} // namespace Kavra::Graphics::Testing
