/*
 * Wraps a caller's fragment source into a complete program and later makes it current with its
 * inputs. Create puts the declarations in front of the body, links it with the shared vertex stage
 * and looks up the uniforms; Use then uploads the values for a batch.
 */
#include "platform/gl/GlPixelShader.h"

#include "platform/gl/GlProgram.h"

namespace platform::gl {
namespace {

const char* const kPrelude = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D s0;
uniform sampler2D s1;
uniform sampler2D s2;
uniform vec4 c[32];
out vec4 fragColor;
)";

} // namespace

std::shared_ptr<GlPixelShader> GlPixelShader::Create(const GlApi& gl, const std::string& body,
                                                     std::shared_ptr<GlGarbage> garbage)
{
    const std::string source = std::string(kPrelude) + body;
    const GLuint program = LinkWithVertexStage(gl, source.c_str());
    if (!program)
        return nullptr;
    auto shader = std::make_shared<GlPixelShader>(program, std::move(garbage));
    shader->transform_ = gl.GetUniformLocation(program, "uTransform");
    shader->pixelOffset_ = gl.GetUniformLocation(program, "uPixelOffset");
    shader->constants_ = gl.GetUniformLocation(program, "c");
    // Uniform1i writes to the current program. The program keeps these unit numbers, so Use need
    // not send them again.
    gl.UseProgram(program);
    static const char* const kSamplers[kSamplerCount] = {"s0", "s1", "s2"};
    for (GLint unit = 0; unit < GLint(kSamplerCount); ++unit)
        gl.Uniform1i(gl.GetUniformLocation(program, kSamplers[unit]), unit);
    return shader;
}

GlPixelShader::GlPixelShader(GLuint program, std::shared_ptr<GlGarbage> garbage)
    : program_(program), garbage_(std::move(garbage))
{
}

// No GlApi is at hand here, so the name is queued for deletion instead.
GlPixelShader::~GlPixelShader() { garbage_->Add(GlGarbage::Program, program_); }

// constants must point to 32 * 4 = 128 floats.
void GlPixelShader::Use(const GlApi& gl, const std::array<float, 16>& transform, float pixelOffsetX,
                        float pixelOffsetY, const float* constants) const
{
    gl.UseProgram(program_);
    gl.UniformMatrix4fv(transform_, 1, GL_FALSE, transform.data());
    gl.Uniform2f(pixelOffset_, pixelOffsetX, pixelOffsetY);
    gl.Uniform4fv(constants_, GLsizei(kConstantCount), constants);
}

} // namespace platform::gl
