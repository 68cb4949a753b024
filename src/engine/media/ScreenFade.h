#pragma once
// A full-screen colour whose alpha is animated: fading in, fading out, or covering.

#include <cstdint>

namespace Kavra {

namespace Graphics { class IKavraSpriteDraw; }

struct ScreenFade {
    enum State : std::int16_t { Idle = 0, FadingIn = 1, FadingOut = 2, Covered = 3 };
    enum Curve : std::int16_t { Linear = 0, Smooth = 1 };

    std::int16_t state = Idle;
    std::int16_t curve = Linear;
    std::uint32_t blendMode = 2; ///< the sprite drawer's blend mode for the fade (alpha)
    float color[4] = {0, 0, 0, 1};
    float elapsed = 0;
    float duration = 0;

    /// seconds > 0: the colour disappears over that time; otherwise the fade is removed at once.
    void FadeIn(float seconds, float red, float green, float blue);
    /// seconds > 0: the colour covers the screen over that time; otherwise it covers it at once.
    void FadeOut(float seconds, float red, float green, float blue);
    /// Advances a running fade by dt seconds.
    void Update(float dt);
    /// Fills the logical screen with the colour in the fade's blend mode, unless idle; the
    /// drawer's blend mode is put back afterwards.
    void Draw(Graphics::IKavraSpriteDraw* drawer) const;
    /// Back to the values of a new frame loop; the colour stays.
    void Restart();
};

} // namespace Kavra
