/*
 * Filters the off-screen frame through a chain of pixel shader passes, each reading one texture
 * and writing another. Initialize must succeed first; then Update advances the parameters and
 * Apply turns them into draws through Run, which gets its program from Program. The frame and the
 * work target swap roles as passes succeed, except around the two-step blur. A transition uses the
 * work target differently: CaptureFrame stores a picture there, and Apply blends it over the
 * frame.
 */
#include "engine/media/PostEffect.h"

#include "engine/graphics/IKavraGraphics.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraTextureManager.h"
#include "engine/media/EffectTextures.h"

#include <algorithm>

namespace Kavra::Media {

using platform::gl::EffectKind;

namespace {

/// Copies a pass's constants into the first registers.
template <std::size_t N> void Place(std::array<std::array<float, 4>, 8>& out, const std::array<std::array<float, 4>, N>& in)
{
    std::copy(in.begin(), in.end(), out.begin());
}

} // namespace

PostEffect::PostEffect() = default;

PostEffect::~PostEffect() { Reset(); }

bool PostEffect::Initialize(Graphics::IKavraRenderer* renderer)
{
    // Starting from the off state means that each failed return below leaves the effects off, with
    // nothing held from an earlier renderer.
    Reset();
    const Graphics::KaGraphicsSettings* settings = renderer ? renderer->GetSettings() : nullptr;
    Graphics::IKavraTexture* frame = renderer ? renderer->GetRenderTarget() : nullptr;
    platform::gl::RenderDevice* device =
        renderer && renderer->GetGraphics() ? renderer->GetGraphics()->GetDevice() : nullptr;
    if (!settings || settings->pixelShaderVersion < kRequiredPixelShader || !frame || !device)
        return false;
    runner_ = platform::gl::CreateEffectRunner(*device);
    if (!runner_)
        return false;
    // Set only after the checks, because IsOn and CreateWorkTarget take a non-null renderer as the
    // sign that the effects are on.
    renderer_ = renderer;
    blur_.SetOffsets(float(frame->GetWidth()), float(frame->GetHeight()));
    return true;
}

void PostEffect::Reset()
{
    Graphics::KaSafeRelease(workTarget_);
    for (auto& program : programs_)
        program.reset();
    runner_.reset();
    renderer_ = nullptr;
    ResetParameters();
    // Also drops the offsets that Initialize derived from the frame's size.
    blur_ = BlurEffect();
}

void PostEffect::ResetParameters()
{
    colorTone_.Reset();
    invert_ = false;
    blur_.ResetParameters();
    transFade_.Reset();
    transition_.Reset();
}

void PostEffect::Update(float dt)
{
    colorTone_.Update(dt);
    blur_.Update(dt);
    transFade_.Update(dt);
    transition_.Update(dt);
}

bool PostEffect::IsBusy() const
{
    return colorTone_.IsAnimating() || blur_.IsAnimating() || (transFade_.IsOn() && transFade_.IsBusy()) ||
           (transition_.IsOn() && transition_.IsBusy());
}

void PostEffect::Complete()
{
    colorTone_.Complete();
    blur_.Complete();
    transFade_.Reset();
    transition_.Reset();
}

bool PostEffect::CreateWorkTarget()
{
    if (workTarget_)
        return true;
    if (!renderer_)
        return false;
    Graphics::IKavraTexture* frame = renderer_->GetRenderTarget();
    Graphics::IKavraTextureManager* manager = renderer_->GetTextureManager();
    if (!frame || !manager)
        return false;
    return manager->CreateRenderTarget(&workTarget_, frame->GetWidth(), frame->GetHeight(), 0) == Graphics::kKaOk &&
           workTarget_;
}

void PostEffect::ReleaseWorkTarget()
{
    // The captured picture goes with the target, so a running transition has nothing left to blend
    // and must end too.
    Graphics::KaSafeRelease(workTarget_);
    transFade_.Reset();
    transition_.Reset();
}

const platform::gl::EffectProgram* PostEffect::Program(EffectKind kind)
{
    auto& program = programs_[std::size_t(kind)];
    // A failed build leaves the slot empty, so the next call tries again; a program once made is
    // kept until Reset.
    if (!program && runner_)
        program = runner_->Build(kind);
    return program.get();
}

bool PostEffect::Run(EffectKind kind, Graphics::IKavraTexture* source, Graphics::IKavraTexture* destination,
                     const Constants& constants, Graphics::IKavraTexture* rule, bool blend)
{
    const platform::gl::EffectProgram* program = Program(kind);
    if (!program)
        return false;
    platform::gl::EffectDraw draw;
    draw.target = DeviceTextureOf(destination);
    draw.stages[0] = DeviceTextureOf(source);
    draw.stages[1] = DeviceTextureOf(rule);
    draw.wrap[1] = true; // a rule picture repeats when scaled down
    draw.constants = constants;
    draw.blend = blend;
    // The rule texture may be missing, but without a target or a source nothing is drawn, and the
    // false result keeps Apply from swapping.
    return draw.target && draw.stages[0] && runner_->Draw(*program, draw);
}

bool PostEffect::CaptureFrame()
{
    if (!CreateWorkTarget())
        return false;
    // renderer_ cannot be null here: a work target is made only with a renderer, and Reset drops
    // both.
    Graphics::IKavraTexture* frame = renderer_->GetRenderTarget();
    if (!Run(EffectKind::Copy, frame, workTarget_, {}))
        return false;
    return renderer_->SetRenderTarget(workTarget_) == Graphics::kKaOk;
}

void PostEffect::Apply()
{
    if (!renderer_ || !CreateWorkTarget())
        return;
    Graphics::IKavraTexture* frame = renderer_->GetRenderTarget();

    // The transition replaces every other pass while it runs: the captured picture goes
    // over the frame with the rule's alpha.
    if (transition_.IsOn()) {
        Constants constants{};
        constants[0] = transition_.Constants();
        Run(EffectKind::Transition, workTarget_, frame, constants, transition_.Rule(), true);
        renderer_->SetRenderTarget(frame);
        // Leaving here keeps the captured picture: the passes below would write over it in the
        // work target.
        return;
    }

    Graphics::IKavraTexture* source = frame;
    Graphics::IKavraTexture* destination = workTarget_;
    auto pass = [&](EffectKind kind, const Constants& constants, Graphics::IKavraTexture* rule) {
        // A pass that did not run leaves the roles alone, so the next one reads the last finished
        // picture.
        if (Run(kind, source, destination, constants, rule))
            std::swap(source, destination);
    };
    if (colorTone_.Amount() > 0) {
        Constants constants{};
        Place(constants, colorTone_.Constants());
        pass(EffectKind::ColorTone, constants, nullptr);
    }
    if (invert_)
        pass(EffectKind::Invert, {}, nullptr);
    if (blur_.Sigma() > 0) {
        // Across into the destination, then down back into the source: no swap.
        if (Run(EffectKind::Blur, source, destination, blur_.Horizontal()))
            Run(EffectKind::Blur, destination, source, blur_.Vertical());
    }
    if (transFade_.IsOn()) {
        Constants constants{};
        constants[0] = transFade_.Constants();
        constants[1] = transFade_.BackColour();
        pass(EffectKind::TransFade, constants, transFade_.Rule());
    }
    // An odd number of swaps leaves the result in the work target. Colour tone alone goes from
    // frame to work target and is copied back; colour tone and invert together end in the frame,
    // so no copy is needed.
    if (source != frame)
        Run(EffectKind::Copy, source, frame, {});
    renderer_->SetRenderTarget(frame);
}

} // namespace Kavra::Media
