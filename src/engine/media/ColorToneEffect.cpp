/*
 * Holds a chroma tint and the amount of its mix, moves the amount over time and packs both with
 * the conversion rows for the program. Amount changes go through SetAmount, which keeps the stored
 * complement matching.
 */
#include "engine/media/ColorToneEffect.h"

namespace Kavra::Media {

namespace {

float Dot(const std::array<float, 3>& a, float r, float g, float b) { return a[0] * r + a[1] * g + a[2] * b; }

std::array<float, 4> Register(const std::array<float, 3>& v) { return {v[0], v[1], v[2], 0}; }

} // namespace

void ColorToneEffect::SetMonotone(float red, float green, float blue, float duration, float amount)
{
    // Only the colour's chroma counts: pure red gives Cb -0.168777 and Cr 0.5, any grey about 0
    // for both. SetTint takes amount before duration, the reverse of this method.
    SetTint(Dot(kRgbToCb, red, green, blue), Dot(kRgbToCr, red, green, blue), amount, duration);
}

void ColorToneEffect::SetTint(float cb, float cr, float amount, float duration)
{
    // The tint switches at once; only the amount is animated.
    cb_ = cb;
    cr_ = cr;
    if (duration > 0) {
        animation_.Begin(amount_, amount, duration);
    } else {
        SetAmount(amount);
        animation_.duration = 0;
    }
}

void ColorToneEffect::Update(float dt)
{
    float amount = amount_;
    if (animation_.Step(dt, amount))
        SetAmount(amount);
}

void ColorToneEffect::Complete()
{
    float amount = amount_;
    if (animation_.Finish(amount))
        SetAmount(amount);
}

std::array<std::array<float, 4>, 7> ColorToneEffect::Constants() const
{
    return {{{cb_, cr_, amount_, oneMinusAmount_},
             Register(kRgbToY),
             Register(kRgbToCb),
             Register(kRgbToCr),
             Register(kYbrToR),
             Register(kYbrToG),
             Register(kYbrToB)}};
}

} // namespace Kavra::Media
