#pragma once
// The GLSL fragment programs of the full-target passes (see EffectKind for their constants).

#include "platform/gl/EffectRunner.h"

namespace platform::gl {

/// The complete fragment shader source of the kind.
const char* EffectProgramSource(EffectKind kind);
/// The vertex shader shared by every pass: a quad over the whole target.
const char* EffectVertexSource();

} // namespace platform::gl
