#include "platform/gl/EffectPrograms.h"

#include <iterator>

namespace platform::gl {

namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
void main() { gl_Position = vec4(position, 0.0, 1.0); }
)";

// c[k / 4][k % 4] is constant k: eight vec4 travel as two mat4 columns.
#define KAVRA_EFFECT_HEADER                                                        \
    "#version 330 core\n"                                                          \
    "uniform sampler2D s0;\nuniform sampler2D s1;\nuniform sampler2D s2;\n"        \
    "uniform mat4 c[2];\nuniform vec2 targetSize;\nout vec4 colour;\n"             \
    "vec4 C(int k) { return c[k / 4][k % 4]; }\n"                                  \
    "vec2 UV() { return gl_FragCoord.xy / targetSize; }\n"                         \
    "float RuleAlpha(sampler2D rule, vec2 uv) {\n"                                 \
    "    vec4 p = C(0);\n"                                                         \
    "    float m = texture(rule, vec2(uv.x * p.z, uv.y * p.w)).r;\n"               \
    "    float s = (m + p.x) * p.y;\n"                                             \
    "    return s > 0.0 ? min(s, 1.0) : 0.0; /* a hard edge's 0 * inf counts 0 */\n" \
    "}\n"

constexpr const char* kSources[] = {
    // Colour tone: the pixel's own chroma mixed with the tint's by amount.
    KAVRA_EFFECT_HEADER R"(
void main() {
    vec4 p = texture(s0, UV());
    vec4 param = C(0);
    float y = dot(C(1).rgb, p.rgb);
    float cb = dot(C(2).rgb, p.rgb) * param.w + param.x * param.z;
    float cr = dot(C(3).rgb, p.rgb) * param.w + param.y * param.z;
    vec3 ybr = vec3(y, cb, cr);
    colour = vec4(dot(C(4).rgb, ybr), dot(C(5).rgb, ybr), dot(C(6).rgb, ybr), p.a);
}
)",
    // Invert.
    KAVRA_EFFECT_HEADER R"(
void main() {
    vec4 p = texture(s0, UV());
    colour = vec4(1.0 - p.rgb, p.a);
}
)",
    // Blur: the centre and seven symmetric pairs along one axis.
    KAVRA_EFFECT_HEADER R"(
void main() {
    vec2 uv = UV();
    vec4 centre = texture(s0, uv);
    vec3 sum = C(0).z * centre.rgb;
    for (int k = 1; k < 8; ++k) {
        vec4 tap = C(k);
        sum += tap.z * (texture(s0, uv - tap.xy).rgb + texture(s0, uv + tap.xy).rgb);
    }
    colour = vec4(sum, centre.a);
}
)",
    // Cross-fade to the back colour through the rule.
    KAVRA_EFFECT_HEADER R"(
void main() {
    vec2 uv = UV();
    float a = RuleAlpha(s1, uv);
    colour = a * texture(s0, uv) + (1.0 - a) * C(1);
}
)",
    // Transition: the picture with the rule's alpha, blended over the target.
    KAVRA_EFFECT_HEADER R"(
void main() {
    vec2 uv = UV();
    colour = vec4(texture(s0, uv).rgb, RuleAlpha(s1, uv));
}
)",
    // Background transition: the picture over the other picture through the rule.
    KAVRA_EFFECT_HEADER R"(
void main() {
    vec2 uv = UV();
    float a = RuleAlpha(s2, uv);
    colour = a * texture(s0, uv) + (1.0 - a) * texture(s1, uv);
}
)",
    // Copy.
    KAVRA_EFFECT_HEADER R"(
void main() { colour = texture(s0, UV()); }
)",
};

#undef KAVRA_EFFECT_HEADER

static_assert(std::size(kSources) == std::size_t(EffectKind::Count));

} // namespace

const char* EffectProgramSource(EffectKind kind) { return kSources[std::size_t(kind)]; }

const char* EffectVertexSource() { return kVertex; }

} // namespace platform::gl
