/*
 * Keeps the OpenGL functions in a single list that is expanded to generate code per entry. The
 * struct expands it to declare one typed pointer per function, each starting as null, and Load
 * fills them from the current context. A context therefore has to be current before Load, and
 * calls through the struct have to wait until Load has returned true. Code that draws holds a
 * GlApi and calls through it, as in gl.Clear(mask), rather than linking to the GL functions by
 * name.
 */
#pragma once
// The OpenGL 3.3 core entry points the device uses, loaded through SDL.

#include <GL/glcorearb.h>

namespace platform::gl {

// X stands for a macro that the user of the list supplies; it receives the pointer type and the
// function's name without the gl prefix. An entry point is added here once and its member follows
// from that. The whole list is one logical line, so each line but the last must end in a
// backslash, and a // comment placed inside it would swallow the entries after it.
#define KAVRA_GL_FUNCTIONS(X)                                                                     \
    X(PFNGLGETERRORPROC, GetError) X(PFNGLGETINTEGERVPROC, GetIntegerv)                          \
    X(PFNGLVIEWPORTPROC, Viewport) X(PFNGLSCISSORPROC, Scissor) X(PFNGLENABLEPROC, Enable)       \
    X(PFNGLDISABLEPROC, Disable) X(PFNGLBLENDFUNCPROC, BlendFunc) X(PFNGLDEPTHFUNCPROC, DepthFunc) \
    X(PFNGLDEPTHMASKPROC, DepthMask) X(PFNGLCOLORMASKPROC, ColorMask)                            \
    X(PFNGLCLEARCOLORPROC, ClearColor) X(PFNGLCLEARDEPTHPROC, ClearDepth)                        \
    X(PFNGLCLEARSTENCILPROC, ClearStencil) X(PFNGLCLEARPROC, Clear)                              \
    X(PFNGLPOLYGONMODEPROC, PolygonMode) X(PFNGLCULLFACEPROC, CullFace)                          \
    X(PFNGLFRONTFACEPROC, FrontFace) X(PFNGLGENTEXTURESPROC, GenTextures)                        \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures) X(PFNGLBINDTEXTUREPROC, BindTexture)              \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D) X(PFNGLTEXPARAMETERIPROC, TexParameteri)                  \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture) X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)        \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers) X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer) \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                                       \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                   \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers) X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers) \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer) X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage) \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                                 \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer) X(PFNGLREADPIXELSPROC, ReadPixels)              \
    X(PFNGLPIXELSTOREIPROC, PixelStorei) X(PFNGLGENBUFFERSPROC, GenBuffers)                      \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers) X(PFNGLBINDBUFFERPROC, BindBuffer)                  \
    X(PFNGLBUFFERDATAPROC, BufferData) X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)              \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray) X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                         \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                 \
    X(PFNGLCREATESHADERPROC, CreateShader) X(PFNGLSHADERSOURCEPROC, ShaderSource)                \
    X(PFNGLCOMPILESHADERPROC, CompileShader) X(PFNGLGETSHADERIVPROC, GetShaderiv)                \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog) X(PFNGLCREATEPROGRAMPROC, CreateProgram)      \
    X(PFNGLATTACHSHADERPROC, AttachShader) X(PFNGLLINKPROGRAMPROC, LinkProgram)                  \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv) X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)      \
    X(PFNGLDELETESHADERPROC, DeleteShader) X(PFNGLDELETEPROGRAMPROC, DeleteProgram)              \
    X(PFNGLUSEPROGRAMPROC, UseProgram) X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)        \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation) X(PFNGLUNIFORM1IPROC, Uniform1i)          \
    X(PFNGLUNIFORM1FPROC, Uniform1f) X(PFNGLUNIFORM2FPROC, Uniform2f) X(PFNGLUNIFORM4FVPROC, Uniform4fv)                            \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv) X(PFNGLDRAWARRAYSPROC, DrawArrays)            \
    X(PFNGLGENSAMPLERSPROC, GenSamplers) X(PFNGLDELETESAMPLERSPROC, DeleteSamplers)              \
    X(PFNGLBINDSAMPLERPROC, BindSampler) X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri)        \
    X(PFNGLFINISHPROC, Finish)

/// The loaded entry points, named without their "gl" prefix.
struct GlApi {
// Turns X(PFNGLCLEARPROC, Clear) into the member PFNGLCLEARPROC Clear = nullptr, so a pointer
// keeps the exact signature and calling convention of its function.
#define KAVRA_GL_MEMBER(type, name) type name = nullptr;
    // Declares the whole set of members in list order. The helper macro is undefined straight
    // afterwards, which keeps its name out of the files that include this header.
    KAVRA_GL_FUNCTIONS(KAVRA_GL_MEMBER)
#undef KAVRA_GL_MEMBER

    /// Loads every entry point from the current context; false when one is missing.
    bool Load();
};

} // namespace platform::gl
