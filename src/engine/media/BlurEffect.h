#pragma once
// The separable Gaussian blur: a centre tap and seven symmetric pairs per direction, with
// an animation of the standard deviation.

#include "engine/media/LinearAnimation.h"

#include <array>

namespace Kavra::Media {

class BlurEffect {
public:
    static constexpr int kTaps = 8;
    /// One register of the program: offset x, offset y, weight, 0.
    using Table = std::array<std::array<float, 4>, kTaps>;

    /// Offsets of whole texels of a picture of width x height; weight 1 at the centre.
    void SetOffsets(float width, float height);
    /// A duration above 0 animates from the current sigma; otherwise sigma is set at once.
    void SetSigma(float sigma, float duration);
    void Update(float dt);
    void Complete();
    /// Sigma at most 0: every weight 0. Otherwise Gaussian weights summing to 1.
    void ComputeWeights();
    /// Back to the reset values (sigma 0, weights recomputed), keeping the offsets.
    void ResetParameters();
    bool IsAnimating() const { return animation_.IsRunning(); }

    float Sigma() const { return sigma_; }
    const Table& Horizontal() const { return horizontal_; }
    const Table& Vertical() const { return vertical_; }

private:
    float sigma_ = 0;
    Table horizontal_{}, vertical_{};
    LinearAnimation animation_;
};

} // namespace Kavra::Media
