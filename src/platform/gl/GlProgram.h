#pragma once
// The one GLSL program that stands for the fixed-function stages: transform with the
// half-pixel rule of the engine's coordinates, texture stage 0 combiner and alpha test.

#include "platform/gl/GlApi.h"

#include <array>

namespace platform::gl {

/// Values the program reads for a batch of draws.
struct PipelineUniforms {
    std::array<float, 16> transform{}; ///< world * view * projection, row-major for row vectors
    float pixelOffsetX = 0, pixelOffsetY = 0; ///< half a pixel in clip units
    bool hasTexture = false;
    GLint colorOp = 4, colorArg1 = 2, colorArg2 = 1, alphaOp = 2, alphaArg1 = 2, alphaArg2 = 1;
    bool alphaTest = false;
    GLint alphaFunc = 8;
    GLint alphaRef = 0;
};

/// Links the shared vertex stage with a fragment stage; 0 (with the log on stderr) when
/// the driver refuses.
GLuint LinkWithVertexStage(const GlApi& gl, const char* fragmentSource);

class GlProgram {
public:
    /// Compiles and links; false (with the log on stderr) when the driver refuses.
    bool Build(const GlApi& gl);
    void Destroy(const GlApi& gl);
    void Use(const GlApi& gl) const;
    void Upload(const GlApi& gl, const PipelineUniforms& values) const;

    static constexpr GLuint kPositionAttribute = 0, kColorAttribute = 1, kUvAttribute = 2;

private:
    GLuint program_ = 0;
    GLint transform_ = -1, pixelOffset_ = -1, hasTexture_ = -1, texture_ = -1;
    GLint colorOp_ = -1, colorArg1_ = -1, colorArg2_ = -1, alphaOp_ = -1, alphaArg1_ = -1, alphaArg2_ = -1;
    GLint alphaTest_ = -1, alphaFunc_ = -1, alphaRef_ = -1;
};

} // namespace platform::gl
