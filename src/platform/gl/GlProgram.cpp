/*
 * Compiles and links the GLSL behind the device's draws. LinkWithVertexStage joins the shared
 * vertex stage to whatever fragment source it is given, and GlProgram::Build uses it with the
 * fixed-function fragment stage below. Build must succeed first, then Use makes the program
 * current, and Upload sends the values to whichever program is current, so it has to follow Use.
 */
#include "platform/gl/GlProgram.h"

#include <cstdio>

namespace platform::gl {
namespace {

// The engine's matrices map to clip space with y up and depth 0..1; render targets are
// stored top row first, so y is flipped, and pixel centres sit half a pixel off the
// engine's integer coordinates.
const char* const kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uTransform;
uniform vec2 uPixelOffset;
out vec4 vColor;
out vec2 vUv;
void main()
{
    vec4 p = uTransform * vec4(aPosition, 1.0);
    p.y = -p.y;
    p.xy += uPixelOffset * p.w;
    p.z = p.z * 2.0 - p.w;
    gl_Position = p;
    vColor = aColor.bgra;
    vUv = aUv;
}
)";

const char* const kFragmentSource = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform bool uHasTexture;
uniform int uColorOp, uColorArg1, uColorArg2, uAlphaOp, uAlphaArg1, uAlphaArg2;
uniform bool uAlphaTest;
uniform int uAlphaFunc;
uniform int uAlphaRef;
out vec4 fragColor;

vec4 Argument(int arg, vec4 texel)
{
    vec4 value = (arg & 15) == 2 ? texel : vColor;
    if ((arg & 0x20) != 0)
        value = vec4(value.a);
    return value;
}

vec4 Combine(int op, int arg1, int arg2, vec4 texel)
{
    vec4 a = Argument(arg1, texel), b = Argument(arg2, texel);
    if (op == 2) return a;
    if (op == 3) return b;
    if (op == 4) return a * b;
    if (op == 7) return min(a + b, vec4(1.0));
    return vColor;
}

bool PassesAlphaTest(int alpha)
{
    if (uAlphaFunc == 1) return false;
    if (uAlphaFunc == 2) return alpha < uAlphaRef;
    if (uAlphaFunc == 3) return alpha == uAlphaRef;
    if (uAlphaFunc == 4) return alpha <= uAlphaRef;
    if (uAlphaFunc == 5) return alpha > uAlphaRef;
    if (uAlphaFunc == 6) return alpha != uAlphaRef;
    if (uAlphaFunc == 7) return alpha >= uAlphaRef;
    return true;
}

void main()
{
    vec4 texel = uHasTexture ? texture(uTexture, vUv) : vec4(1.0);
    vec3 rgb = Combine(uColorOp, uColorArg1, uColorArg2, texel).rgb;
    float alpha = Combine(uAlphaOp, uAlphaArg1, uAlphaArg2, texel).a;
    if (uAlphaTest && !PassesAlphaTest(int(alpha * 255.0 + 0.5)))
        discard;
    fragColor = vec4(rgb, alpha);
}
)";

// Prints the driver's log of a failed compile or link.
template <class GetLog> void ReportFailure(const char* what, GLuint object, GetLog getLog)
{
    // The buffer starts zeroed, so it prints as an empty text if the driver writes nothing. A
    // longer log is cut to fit, with its terminator.
    char log[1024] = {};
    getLog(object, GLsizei(sizeof log), nullptr, log);
    std::fprintf(stderr, "shader %s failed: %s\n", what, log);
}

GLuint GlProgramCompile(const GlApi& gl, GLenum kind, const char* source)
{
    GLuint shader = gl.CreateShader(kind);
    // A null length array tells GL that the source ends at its terminating zero.
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        ReportFailure("compile", shader, gl.GetShaderInfoLog);
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GLuint LinkWithVertexStage(const GlApi& gl, const char* fragmentSource)
{
    // Both stages are compiled before either is checked, so one run prints the errors of both.
    GLuint vertex = GlProgramCompile(gl, GL_VERTEX_SHADER, kVertexSource);
    GLuint fragment = GlProgramCompile(gl, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment) {
        if (vertex)
            gl.DeleteShader(vertex);
        if (fragment)
            gl.DeleteShader(fragment);
        return 0;
    }
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, fragment);
    gl.LinkProgram(program);
    // Deleting an attached shader merely marks it; it goes away together with the program, so the
    // caller has one name to look after.
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        ReportFailure("link", program, gl.GetProgramInfoLog);
        gl.DeleteProgram(program);
        return 0;
    }
    return program;
}

bool GlProgram::Build(const GlApi& gl)
{
    program_ = LinkWithVertexStage(gl, kFragmentSource);
    if (!program_)
        return false;
    // Pairs each location member with its GLSL name. A misspelt or unused uniform gives -1, which
    // later uploads ignore without an error, so a new uniform must match the shader text exactly.
    const struct { GLint* location; const char* name; } uniforms[] = {
        {&transform_, "uTransform"}, {&pixelOffset_, "uPixelOffset"}, {&hasTexture_, "uHasTexture"},
        {&texture_, "uTexture"}, {&colorOp_, "uColorOp"}, {&colorArg1_, "uColorArg1"},
        {&colorArg2_, "uColorArg2"}, {&alphaOp_, "uAlphaOp"}, {&alphaArg1_, "uAlphaArg1"},
        {&alphaArg2_, "uAlphaArg2"}, {&alphaTest_, "uAlphaTest"}, {&alphaFunc_, "uAlphaFunc"},
        {&alphaRef_, "uAlphaRef"},
    };
    for (const auto& uniform : uniforms)
        *uniform.location = gl.GetUniformLocation(program_, uniform.name);
    // Uniform1i writes to the current program, hence the UseProgram first. The texture is read
    // from unit 0 for the program's whole life, so Upload leaves this one out. The program stays
    // current on return.
    gl.UseProgram(program_);
    gl.Uniform1i(texture_, 0);
    return true;
}

// Needs the context that created the program. Clearing the name makes a second call harmless.
void GlProgram::Destroy(const GlApi& gl)
{
    if (program_)
        gl.DeleteProgram(program_);
    program_ = 0;
}

void GlProgram::Use(const GlApi& gl) const { gl.UseProgram(program_); }

void GlProgram::Upload(const GlApi& gl, const PipelineUniforms& values) const
{
    // Row-major for row vectors is column-major for column vectors: no transpose needed.
    gl.UniformMatrix4fv(transform_, 1, GL_FALSE, values.transform.data());
    gl.Uniform2f(pixelOffset_, values.pixelOffsetX, values.pixelOffsetY);
    // GLSL bools are set through the integer call, with 0 as false and 1 as true.
    gl.Uniform1i(hasTexture_, values.hasTexture);
    gl.Uniform1i(colorOp_, values.colorOp);
    gl.Uniform1i(colorArg1_, values.colorArg1);
    gl.Uniform1i(colorArg2_, values.colorArg2);
    gl.Uniform1i(alphaOp_, values.alphaOp);
    gl.Uniform1i(alphaArg1_, values.alphaArg1);
    gl.Uniform1i(alphaArg2_, values.alphaArg2);
    gl.Uniform1i(alphaTest_, values.alphaTest);
    gl.Uniform1i(alphaFunc_, values.alphaFunc);
    gl.Uniform1i(alphaRef_, values.alphaRef);
}

} // namespace platform::gl
