#include "engine/media/ColorToneEffect.h"

namespace Kavra::Media {

namespace {

float Dot(const std::array<float, 3>& a, float r, float g, float b) { return a[0] * r + a[1] * g + a[2] * b; }

std::array<float, 4> Register(const std::array<float, 3>& v) { return {v[0], v[1], v[2], 0}; }

} // namespace

void ColorToneEffect::SetMonotone(float red, float green, float blue, float duration, float amount)
{
    SetTint(Dot(kRgbToCb, red, green, blue), Dot(kRgbToCr, red, green, blue), amount, duration);
}

void ColorToneEffect::SetTint(float cb, float cr, float amount, float duration)
{
    cb_ = cb;
    cr_ = cr;
    if (duration > 0) {
        start_ = amount_;
        target_ = amount;
        elapsed_ = 0;
        duration_ = duration;
    } else {
        SetAmount(amount);
        duration_ = 0;
    }
}

void ColorToneEffect::Update(float dt)
{
    if (duration_ <= 0)
        return;
    elapsed_ += dt;
    if (elapsed_ > duration_) {
        SetAmount(target_);
        duration_ = 0;
    } else {
        SetAmount(start_ + (target_ - start_) * elapsed_ / duration_);
    }
}

void ColorToneEffect::Complete()
{
    if (duration_ > 0)
        SetAmount(target_);
    duration_ = 0;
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
