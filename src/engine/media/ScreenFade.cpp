/*
 * Animates the alpha of one full-screen colour. FadeIn and FadeOut choose the state and the start
 * values, Update turns elapsed time into alpha and ends the fade, and Draw fills the screen in
 * each state but Idle. A finished FadeOut stays Covered until another call changes the state.
 */
#include "engine/media/ScreenFade.h"

#include "engine/graphics/IKavraSpriteDraw.h"

namespace Kavra {
namespace {

constexpr std::uint32_t kAlphaBlend = Graphics::kKaBlendAlpha;
constexpr Graphics::KaRectF kLogicalScreen{0, 0, 1280, 720};

} // namespace

void ScreenFade::FadeIn(float seconds, float red, float green, float blue)
{
    elapsed = 0;
    if (seconds > 0) {
        state = FadingIn;
        color[0] = red, color[1] = green, color[2] = blue, color[3] = 1;
        duration = seconds;
    } else {
        state = Idle;
        duration = 0;
        blendMode = kAlphaBlend;
    }
}

void ScreenFade::FadeOut(float seconds, float red, float green, float blue)
{
    elapsed = 0;
    color[0] = red, color[1] = green, color[2] = blue;
    if (seconds > 0) {
        state = FadingOut;
        color[3] = 0;
        duration = seconds;
    } else {
        state = Covered;
        color[3] = 1;
        duration = 0;
    }
}

void ScreenFade::Update(float dt)
{
    float alpha = 0;
    if (state == FadingIn) {
        elapsed += dt;
        // At exactly the duration the fade still runs, with alpha 0; the next positive step ends
        // it.
        if (elapsed > duration) {
            state = Idle;
            color[3] = 0;
            elapsed = duration = 0;
            blendMode = kAlphaBlend;
            return;
        }
        // The divisor is above zero, since FadeIn and FadeOut start a fade only with positive
        // seconds.
        const float progress = elapsed / duration;
        alpha = 1.0f - progress;
    } else if (state == FadingOut) {
        elapsed += dt;
        if (elapsed > duration) {
            color[3] = 1;
            state = Covered;
            elapsed = duration = 0;
            return;
        }
        alpha = elapsed / duration;
    } else {
        return;
    }
    // Smooth eases both ends: 0.25 becomes 2.5 * 0.0625 = 0.156, 0.5 stays 0.5, and 0 and 1 are
    // unchanged.
    color[3] = curve == Smooth ? (3.0f - 2.0f * alpha) * alpha * alpha : alpha;
}

void ScreenFade::Draw(Graphics::IKavraSpriteDraw* drawer) const
{
    if (state == Idle || !drawer)
        return;
    const std::uint32_t remembered = drawer->GetBlendMode();
    drawer->SetBlendMode(blendMode);
    drawer->FillRect(color, &kLogicalScreen);
    drawer->SetBlendMode(remembered);
}

void ScreenFade::Restart()
{
    state = Idle;
    curve = Linear;
    elapsed = duration = 0;
    blendMode = kAlphaBlend;
}

} // namespace Kavra
