// The OpenGL side of the full-target passes. It draws with GL objects of its own right after
// binding the target through the device, which marks the device's pipeline for sending again,
// so the device's next draw puts every GL state it relies on back.

#include "platform/gl/EffectPrograms.h"
#include "platform/gl/EffectRunner.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlRenderDevice.h"
#include "platform/gl/GlTexture.h"

#include <cstdio>

namespace platform::gl {

namespace {

// Four x, y pairs in clip space: bottom left, bottom right, top left, top right. As a strip they
// form two triangles that cover -1..1 on both axes, so no transform is needed.
constexpr float kQuad[] = {-1, -1, 1, -1, -1, 1, 1, 1}; // a strip over the whole target

// Owns one linked program and the uniform locations Draw needs. It holds a reference to the
// runner's GlApi, so it must be destroyed before the runner, with the context still current for
// DeleteProgram.
class GlEffectProgram final : public EffectProgram {
public:
    GlEffectProgram(const GlApi& gl, EffectKind kind, GLuint program) : gl_(gl), kind_(kind), program_(program)
    {
        // Locations stay fixed once a program is linked, so they are looked up once here. A
        // uniform the effect does not use gives -1, and GL silently ignores uploads to -1.
        constants_ = gl.GetUniformLocation(program, "c");
        targetSize_ = gl.GetUniformLocation(program, "targetSize");
        for (std::size_t i = 0; i < EffectDraw::kStages; ++i)
            samplers_[i] = gl.GetUniformLocation(program, i == 0 ? "s0" : i == 1 ? "s1" : "s2");
    }
    ~GlEffectProgram() override { gl_.DeleteProgram(program_); }
    EffectKind Kind() const override { return kind_; }

    const GlApi& gl_;
    EffectKind kind_;
    GLuint program_;
    GLint constants_ = -1, targetSize_ = -1;
    std::array<GLint, EffectDraw::kStages> samplers_{};
};

// Returns 0 after printing the driver's log when the source does not compile, so callers can test
// the name alone. The failed shader object is deleted here and needs no cleanup by the caller.
GLuint GlEffectRunnerCompile(const GlApi& gl, GLenum type, const char* source)
{
    const GLuint shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetShaderInfoLog(shader, sizeof(log), nullptr, log);
        std::fprintf(stderr, "effect program: %s\n", log);
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

class GlEffectRunner final : public EffectRunner {
public:
    explicit GlEffectRunner(RenderDevice& device) : device_(device) {}
    ~GlEffectRunner() override
    {
        if (vertexArray_)
            gl_.DeleteVertexArrays(1, &vertexArray_);
        if (vertexBuffer_)
            gl_.DeleteBuffers(1, &vertexBuffer_);
        gl_.DeleteSamplers(GLsizei(samplers_.size()), samplers_.data());
    }

    // Must succeed before Build or Draw, and needs a current context because it loads the entry
    // points and creates GL objects.
    bool Create()
    {
        if (!gl_.Load())
            return false;
        gl_.GenVertexArrays(1, &vertexArray_);
        gl_.GenBuffers(1, &vertexBuffer_);
        gl_.BindVertexArray(vertexArray_);
        gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        gl_.BufferData(GL_ARRAY_BUFFER, sizeof(kQuad), kQuad, GL_STATIC_DRAW);
        // The vertex array records the buffer bound at this moment, which is why both are bound
        // first. Draw then has to bind just the vertex array.
        gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        gl_.EnableVertexAttribArray(0);
        gl_.GenSamplers(GLsizei(samplers_.size()), samplers_.data());
        for (std::size_t i = 0; i < samplers_.size(); ++i) {
            // The first kStages samplers clamp and the second kStages repeat, so Draw can pick a
            // wrap mode by index without changing sampler state.
            const GLint wrap = i < EffectDraw::kStages ? GL_CLAMP_TO_EDGE : GL_REPEAT;
            gl_.SamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl_.SamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            gl_.SamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, wrap);
            gl_.SamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, wrap);
        }
        return gl_.GetError() == GL_NO_ERROR;
    }

    std::shared_ptr<EffectProgram> Build(EffectKind kind) override
    {
        const GLuint vertex = GlEffectRunnerCompile(gl_, GL_VERTEX_SHADER, EffectVertexSource());
        const GLuint fragment = GlEffectRunnerCompile(gl_, GL_FRAGMENT_SHADER, EffectProgramSource(kind));
        GLuint program = 0;
        if (vertex && fragment) {
            program = gl_.CreateProgram();
            gl_.AttachShader(program, vertex);
            gl_.AttachShader(program, fragment);
            // Attribute locations take effect at link time, so this has to come before
            // LinkProgram. Location 0 matches the attribute set up in Create.
            gl_.BindAttribLocation(program, 0, "position");
            gl_.LinkProgram(program);
            GLint ok = 0;
            gl_.GetProgramiv(program, GL_LINK_STATUS, &ok);
            if (!ok) {
                gl_.DeleteProgram(program);
                program = 0;
            }
        }
        // The shader objects are no longer needed whether or not linking worked; GL keeps an
        // attached one alive until its program is deleted.
        if (vertex)
            gl_.DeleteShader(vertex);
        if (fragment)
            gl_.DeleteShader(fragment);
        if (!program)
            return nullptr;
        return std::make_shared<GlEffectProgram>(gl_, kind, program);
    }

    // Draws one pass over the whole of draw.target and leaves that target bound on the device
    // afterwards. It returns false when the program or target is not of the GL classes or the
    // target cannot be bound.
    bool Draw(const EffectProgram& base, const EffectDraw& draw) override
    {
        const auto* program = dynamic_cast<const GlEffectProgram*>(&base);
        auto* target = dynamic_cast<GlTexture*>(draw.target);
        if (!program || !target || !device_.SetRenderTarget(target))
            return false;
        // The device's own draws may have left any of these states set, so the ones that could
        // clip or drop the quad, or write depth, are overridden here.
        gl_.Viewport(0, 0, GLsizei(target->Width()), GLsizei(target->Height()));
        gl_.Disable(GL_SCISSOR_TEST);
        gl_.Disable(GL_DEPTH_TEST);
        gl_.Disable(GL_CULL_FACE);
        gl_.DepthMask(GL_FALSE);
        gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl_.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        if (draw.blend) {
            gl_.Enable(GL_BLEND);
            gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            gl_.Disable(GL_BLEND);
        }
        gl_.UseProgram(program->program_);
        for (std::size_t i = 0; i < EffectDraw::kStages; ++i) {
            auto* texture = dynamic_cast<GlTexture*>(draw.stages[i]);
            gl_.ActiveTexture(GLenum(GL_TEXTURE0 + i));
            // A stage without a texture, or with one that cannot be realized, gets name 0, so no
            // texture from an earlier draw stays bound there.
            gl_.BindTexture(GL_TEXTURE_2D, texture && texture->Realize(gl_) ? texture->Name() : 0);
            // With three stages, stage 1 uses samplers_[1] when clamped and samplers_[4] when
            // wrapped.
            gl_.BindSampler(GLuint(i), samplers_[draw.wrap[i] ? EffectDraw::kStages + i : i]);
            gl_.Uniform1i(program->samplers_[i], GLint(i));
        }
        gl_.ActiveTexture(GL_TEXTURE0);
        // Sends two matrices, which reads 32 consecutive floats starting at the first element of
        // constants.
        gl_.UniformMatrix4fv(program->constants_, 2, GL_FALSE, draw.constants[0].data());
        gl_.Uniform2f(program->targetSize_, float(target->Width()), float(target->Height()));
        gl_.BindVertexArray(vertexArray_);
        gl_.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        return gl_.GetError() == GL_NO_ERROR;
    }

private:
    RenderDevice& device_;
    GlApi gl_;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0;
    // Clamped samplers for stages 0..2, then repeating ones.
    std::array<GLuint, EffectDraw::kStages * 2> samplers_{};
};

} // namespace

// Returns null for a device of another kind or when setup fails. The runner keeps a reference to
// the device, so the device must outlive it.
std::unique_ptr<EffectRunner> CreateEffectRunner(RenderDevice& device)
{
    if (!dynamic_cast<GlRenderDevice*>(&device))
        return nullptr;
    auto runner = std::make_unique<GlEffectRunner>(device);
    if (!runner->Create())
        return nullptr;
    return runner;
}

} // namespace platform::gl
