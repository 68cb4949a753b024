#pragma once
// A pixel shader a caller wrote in GLSL, run after the shared vertex stage in place of the
// fixed-function combiner. Its source is the body of a fragment shader that sees:
//   in vec4 vColor; in vec2 vUv;           the vertex colour and texture coordinate
//   uniform sampler2D s0, s1, s2;          the textures of stages 0 to 2
//   uniform vec4 c[32];                    the constant registers
//   out vec4 fragColor;                    the result
// and defines main().

#include "platform/gl/GlApi.h"
#include "platform/gl/GlTexture.h"
#include "platform/gl/RenderDevice.h"

#include <array>
#include <memory>
#include <string>

namespace platform::gl {

class GlPixelShader final : public DeviceShader, public std::enable_shared_from_this<GlPixelShader> {
public:
    static constexpr std::uint32_t kConstantCount = 32;
    static constexpr std::uint32_t kSamplerCount = 3;

    /// Compiles on the drawing thread; null when the driver refuses the source.
    static std::shared_ptr<GlPixelShader> Create(const GlApi& gl, const std::string& body,
                                                 std::shared_ptr<GlGarbage> garbage);
    GlPixelShader(GLuint program, std::shared_ptr<GlGarbage> garbage);
    ~GlPixelShader() override;

    /// Makes the program current with the transform and the constant registers.
    void Use(const GlApi& gl, const std::array<float, 16>& transform, float pixelOffsetX, float pixelOffsetY,
             const float* constants) const;

private:
    GLuint program_;
    std::shared_ptr<GlGarbage> garbage_;
    GLint transform_ = -1, pixelOffset_ = -1, constants_ = -1;
};

} // namespace platform::gl
