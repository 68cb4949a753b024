#pragma once
// Starts a screen fade from a time: a fade-in of a colour (mode 1), a fade-out to it (mode 2)
// or the covered screen at once (mode 3). A fade already running is waited for; once the
// command's window has passed it ends without starting its own.

#include "game/commands/ICommand.h"

namespace Kavra {
struct ScreenFade;
}

class CCmdFade : public ICommand {
public:
    enum Mode : std::int32_t { FadeFrom = 1, FadeTo = 2, Cover = 3 };

    /// `argb` packs the colour as 0xAARRGGBB.
    CCmdFade(Kavra::ScreenFade& fade, float start, float duration, Mode mode, std::int32_t curve, bool waitForEnd,
             std::uint32_t argb);
    std::int32_t GetType() const override { return 26; }
    /// See the class comment; with wait-for-end done only when the fade is idle or covered.
    bool Update(float dt) override;

private:
    Kavra::ScreenFade& fade_;
    float start_;
    float duration_;
    float elapsed_ = 0;
    Mode mode_;
    std::int32_t curve_;
    bool waitForEnd_;
    float red_, green_, blue_, alpha_;
};
