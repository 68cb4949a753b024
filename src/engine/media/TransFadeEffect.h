#pragma once
// The cross-fade pass: the picture fades to a back colour through a rule picture.

#include "engine/media/TransitionEffect.h"

#include <algorithm>
#include <array>

namespace Kavra::Media {

class TransFadeEffect : public TransitionEffect {
public:
    /// Colour channels 0..255 (above 255 clamped); alpha 1.
    void Set(Graphics::IKavraTexture* rule, float red, float green, float blue, float vague, float duration,
             float scaleX, float scaleY)
    {
        TransitionEffect::Set(rule, vague, duration, scaleX, scaleY);
        backColour_ = {Channel(red), Channel(green), Channel(blue), 1.0f};
    }
    void Reset() { *this = TransFadeEffect(); }
    const std::array<float, 4>& BackColour() const { return backColour_; }

private:
    static float Channel(float value) { return std::min(value, 255.0f) / 255.0f; }

    std::array<float, 4> backColour_{};
};

} // namespace Kavra::Media
