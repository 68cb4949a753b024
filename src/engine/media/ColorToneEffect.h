#pragma once
// The colour-tone pass: the picture's own chroma mixed with a tint's chroma by an amount
// (grayscale, sepia and monotone tints), with an animation of the amount.

#include "engine/media/LinearAnimation.h"

#include <array>

namespace Kavra::Media {

class ColorToneEffect {
public:
    /// Constants of the program: RGB to Y, Cb, Cr and back (fourth components 0).
    static constexpr std::array<float, 3> kRgbToY = {0.298912f, 0.586611f, 0.114477f};
    static constexpr std::array<float, 3> kRgbToCb = {-0.168777f, -0.3312229f, 0.5f};
    static constexpr std::array<float, 3> kRgbToCr = {0.5f, -0.4183576f, -0.08164239f};
    static constexpr std::array<float, 3> kYbrToR = {1.0f, 0.0f, 1.402176f};
    static constexpr std::array<float, 3> kYbrToG = {1.0f, -0.3456192f, -0.7144892f};
    static constexpr std::array<float, 3> kYbrToB = {1.0f, 1.771046f, 0.0f};
    static constexpr float kSepiaCb = -0.2f;
    static constexpr float kSepiaCr = 0.1f;

    void SetGrayscale(float amount, float duration) { SetTint(0, 0, amount, duration); }
    void SetSepia(float amount, float duration) { SetTint(kSepiaCb, kSepiaCr, amount, duration); }
    /// Tint of a colour with channels 0..1.
    void SetMonotone(float red, float green, float blue, float duration, float amount);
    /// Sets the tint; a duration above 0 animates from the current amount.
    void SetTint(float cb, float cr, float amount, float duration);
    void Update(float dt);
    /// Ends the animation at its target.
    void Complete();
    void Reset() { *this = ColorToneEffect(); }
    bool IsAnimating() const { return animation_.IsRunning(); }

    float Amount() const { return amount_; }
    float Cb() const { return cb_; }
    float Cr() const { return cr_; }
    /// c0 to c6 of the program.
    std::array<std::array<float, 4>, 7> Constants() const;

private:
    void SetAmount(float amount)
    {
        amount_ = amount;
        oneMinusAmount_ = 1.0f - amount;
    }

    float cb_ = 0, cr_ = 0;
    float amount_ = 0, oneMinusAmount_ = 1;
    LinearAnimation animation_;
};

} // namespace Kavra::Media
