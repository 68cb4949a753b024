#pragma once
// Full-target passes beside the device's fixed pipeline: a fragment program reads up to three
// textures and eight four-float constants (c0..c7) and writes every pixel of a render target.
// The screen post effects and the background transition run on it.

#include "platform/gl/RenderDevice.h"

#include <array>
#include <memory>

namespace platform::gl {

/// The programs the engine carries, each with the constant layout of its pass.
enum class EffectKind {
    ColorTone,            ///< c0 (Cb, Cr, amount, 1 - amount); c1..c3 RGB to Y, Cb, Cr; c4..c6 YCbCr to R, G, B
    Invert,               ///< no constants
    Blur,                 ///< c0..c7 (dx, dy, weight, 0): centre and seven symmetric pairs
    TransFade,            ///< c0 (x, y, sx, sy); c1 back colour; s1 the rule picture
    Transition,           ///< c0 (x, y, sx, sy); s1 the rule picture; alpha from the rule
    BackgroundTransition, ///< c0 (x, y, sx, sy); s1 the other picture; s2 the rule picture
    Copy,                 ///< no constants: s0 as it is
    Count
};

class EffectProgram : public DeviceShader {
public:
    virtual EffectKind Kind() const = 0;
};

struct EffectDraw {
    static constexpr std::size_t kStages = 3;
    static constexpr std::size_t kConstants = 8;

    DeviceTexture* target = nullptr;              ///< a render target
    std::array<DeviceTexture*, kStages> stages{}; ///< s0, s1, s2; null reads as transparent black
    std::array<bool, kStages> wrap{};             ///< repeat addressing (rule pictures); else clamp
    std::array<std::array<float, 4>, kConstants> constants{};
    /// Blends the output over the target by its alpha (source alpha, inverse source alpha).
    bool blend = false;
};

class EffectRunner {
public:
    virtual ~EffectRunner() = default;
    /// The program of the kind; null when the driver refuses it.
    virtual std::shared_ptr<EffectProgram> Build(EffectKind kind) = 0;
    /// Binds the target on the device and runs the program over every pixel of it; texel
    /// (x, y) of s0 lands on pixel (x, y) when s0 has the target's size. The device's own
    /// states are applied again before its next draw. False when the device refuses.
    virtual bool Draw(const EffectProgram& program, const EffectDraw& draw) = 0;
};

/// A runner for the device; null when the device is not the OpenGL one or its context
/// cannot serve one.
std::unique_ptr<EffectRunner> CreateEffectRunner(RenderDevice& device);

} // namespace platform::gl
