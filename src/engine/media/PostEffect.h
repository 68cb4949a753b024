#pragma once
// The screen post effects of the story layer: colour tone, invert, Gaussian blur, a
// cross-fade to a colour through a rule picture and a rule transition from a captured
// picture. The passes ping-pong between the renderer's off-screen frame and a work target
// of the same size. Off (every call does nothing) unless Initialize succeeded.

#include "engine/media/BlurEffect.h"
#include "engine/media/ColorToneEffect.h"
#include "engine/media/TransFadeEffect.h"
#include "engine/media/TransitionEffect.h"
#include "platform/gl/EffectRunner.h"

#include <array>
#include <memory>

namespace Kavra::Graphics {
class IKavraRenderer;
class IKavraTexture;
} // namespace Kavra::Graphics

namespace Kavra::Media {

class PostEffect {
public:
    /// The pixel shader version the passes need (2.0).
    static constexpr std::uint32_t kRequiredPixelShader = 0xFFFF0200;

    PostEffect();
    ~PostEffect();
    PostEffect(const PostEffect&) = delete;
    PostEffect& operator=(const PostEffect&) = delete;

    /// True, with the effects on, when the renderer's settings require pixel shader 2.0, it
    /// has an off-screen frame and its device can run the passes; otherwise Reset and false.
    bool Initialize(Graphics::IKavraRenderer* renderer);
    /// Releases the work target and the programs; every parameter to its reset value; off.
    void Reset();
    /// Every parameter of every pass to its reset value, keeping programs and work target.
    void ResetParameters();
    /// Advances the animations and the rule positions by dt seconds.
    void Update(float dt);
    /// Runs the active passes over the off-screen frame, which is bound again afterwards.
    void Apply();
    /// True when the work target exists or was made now; false when off or refused.
    bool CreateWorkTarget();
    /// Releases the work target (device loss) and turns the cross-fade and transition off.
    void ReleaseWorkTarget();
    /// Copies the off-screen frame into the work target and binds the work target, for the
    /// story layer to draw into while a transition runs; false when that is impossible.
    bool CaptureFrame();
    /// True while an animation runs or a rule pass has not reached its duration.
    bool IsBusy() const;
    /// Ends the animations at their targets and turns the rule passes off.
    void Complete();
    bool IsOn() const { return renderer_ != nullptr; }

    ColorToneEffect& ColorTone() { return colorTone_; }
    bool& Invert() { return invert_; }
    BlurEffect& Blur() { return blur_; }
    TransFadeEffect& TransFade() { return transFade_; }
    TransitionEffect& Transition() { return transition_; }
    Graphics::IKavraTexture* WorkTarget() const { return workTarget_; }

private:
    using Constants = std::array<std::array<float, 4>, platform::gl::EffectDraw::kConstants>;

    /// The program of the kind, made on first use; null when it cannot be made.
    const platform::gl::EffectProgram* Program(platform::gl::EffectKind kind);
    /// Runs one program from source into destination; false when it did not run.
    bool Run(platform::gl::EffectKind kind, Graphics::IKavraTexture* source, Graphics::IKavraTexture* destination,
             const Constants& constants, Graphics::IKavraTexture* rule = nullptr, bool blend = false);

    Graphics::IKavraRenderer* renderer_ = nullptr; // not counted
    Graphics::IKavraTexture* workTarget_ = nullptr;
    std::unique_ptr<platform::gl::EffectRunner> runner_;
    std::array<std::shared_ptr<platform::gl::EffectProgram>, std::size_t(platform::gl::EffectKind::Count)> programs_;
    ColorToneEffect colorTone_;
    bool invert_ = false;
    BlurEffect blur_;
    TransFadeEffect transFade_;
    TransitionEffect transition_;
};

} // namespace Kavra::Media
