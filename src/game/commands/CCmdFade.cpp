#include "game/commands/CCmdFade.h"

#include "engine/media/ScreenFade.h"

namespace {
float Channel(std::uint32_t argb, int shift)
{
    // Moves the wanted byte to the bottom and scales it to 0-1: shift 16 on 0xFF800000 gives 128 /
    // 255, about 0.5.
    return static_cast<float>((argb >> shift) & 0xFF) / 255.0f;
}
} // namespace

CCmdFade::CCmdFade(Kavra::ScreenFade& fade, float start, float duration, Mode mode, std::int32_t curve,
                   bool waitForEnd, std::uint32_t argb)
    : fade_(fade), start_(start), duration_(duration), mode_(mode), curve_(curve), waitForEnd_(waitForEnd),
      red_(Channel(argb, 16)), green_(Channel(argb, 8)), blue_(Channel(argb, 0)), alpha_(Channel(argb, 24))
{
}

bool CCmdFade::Update(float dt)
{
    elapsed_ += dt;
    if (elapsed_ < start_)
        return false;
    const bool fading = fade_.state == Kavra::ScreenFade::FadingIn || fade_.state == Kavra::ScreenFade::FadingOut;
    // A running fade, this command's or another's, holds the command even without waitForEnd_.
    // With start 1 and duration 2, a foreign fade that ends at 2.5 is followed by this one at its
    // full 2 seconds; if it ends at 3.2, none is started.
    if (fading || elapsed_ >= start_ + duration_)
        return !fading;
    fade_.curve = static_cast<std::int16_t>(curve_);
    switch (mode_) {
    case FadeFrom:
        fade_.FadeIn(duration_, red_, green_, blue_);
        break;
    case FadeTo:
        fade_.FadeOut(duration_, red_, green_, blue_);
        break;
    case Cover:
        fade_.FadeOut(0.0f, red_, green_, blue_);
        break;
    }
    return !waitForEnd_;
}
