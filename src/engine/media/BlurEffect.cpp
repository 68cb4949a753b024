/*
 * Keeps one table of sample offsets and weights per blur direction, in step with a sigma that may
 * change over time. The paths that change sigma_ end in ComputeWeights. SetOffsets writes whole
 * registers, weights included, so a blur set earlier returns only with the next ComputeWeights.
 */
#include "engine/media/BlurEffect.h"

#include <cmath>

namespace Kavra::Media {

namespace {
constexpr int kWeight = 2; // the register component holding the weight
}

void BlurEffect::SetOffsets(float width, float height)
{
    for (int k = 0; k < kTaps; ++k) {
        horizontal_[k] = {float(k) / width, 0, k == 0 ? 1.0f : 0.0f, 0};
        vertical_[k] = {0, float(k) / height, k == 0 ? 1.0f : 0.0f, 0};
    }
}

void BlurEffect::SetSigma(float sigma, float duration)
{
    if (duration > 0) {
        animation_.Begin(sigma_, sigma, duration);
    } else {
        sigma_ = sigma;
        animation_.duration = 0;
        ComputeWeights();
    }
}

void BlurEffect::Update(float dt)
{
    if (animation_.Step(dt, sigma_))
        ComputeWeights();
}

void BlurEffect::Complete()
{
    animation_.Finish(sigma_);
    ComputeWeights();
}

void BlurEffect::ComputeWeights()
{
    // The exponent below divides by sigma squared, so 0 must not reach it.
    if (sigma_ <= 0) {
        for (int k = 0; k < kTaps; ++k)
            horizontal_[k][kWeight] = vertical_[k][kWeight] = 0;
        return;
    }
    float g[kTaps] = {};
    float sum = 0;
    for (int k = 1; k < kTaps; ++k) {
        g[k] = std::exp(float(k * k) * (-0.5f / (sigma_ * sigma_)));
        sum += g[k];
    }
    // The centre counts exp(0) = 1 and each other tap is used on both sides, hence twice the sum.
    // For sigma 1 the sum is about 0.753 and n about 0.399.
    const float n = 1.0f / (1.0f + 2.0f * sum);
    horizontal_[0][kWeight] = vertical_[0][kWeight] = n;
    for (int k = 1; k < kTaps; ++k)
        horizontal_[k][kWeight] = vertical_[k][kWeight] = g[k] * n;
}

void BlurEffect::ResetParameters()
{
    sigma_ = 0;
    animation_ = LinearAnimation();
    ComputeWeights();
}

} // namespace Kavra::Media
