#pragma once
// Binds of a stick direction: the X or Y axis pushed past a threshold, plus or minus.
// The axis reads 0 inside its dead zone, so a threshold of 0 is crossed by the first
// value past the dead zone.

#include "engine/input_system/IKavraGamePadKeyBind.h"

namespace Kavra::InputSystem {

/// What the four axis binds share: the key and the threshold.
class KaAxisBind : public IKavraGamePadKeyBind {
public:
    KaAxisBind(std::int32_t key, float threshold) : key_(key), threshold_(threshold) {}
    std::int32_t GetKey() const override { return key_; }
    float GetThreshold() const { return threshold_; }

protected:
    bool IsPlus(float value) const { return value > threshold_ && value > 0.0f; }
    bool IsMinus(float value) const { return value < threshold_ && value < 0.0f; }

private:
    std::int32_t key_;
    float threshold_;
};

class KaXAxisPlusBind : public KaAxisBind {
public:
    using KaAxisBind::KaAxisBind;
    bool IsActive(const KaGamePadDevice& pad) const override;
};

class KaXAxisMinusBind : public KaAxisBind {
public:
    using KaAxisBind::KaAxisBind;
    bool IsActive(const KaGamePadDevice& pad) const override;
};

class KaYAxisPlusBind : public KaAxisBind {
public:
    using KaAxisBind::KaAxisBind;
    bool IsActive(const KaGamePadDevice& pad) const override;
};

class KaYAxisMinusBind : public KaAxisBind {
public:
    using KaAxisBind::KaAxisBind;
    bool IsActive(const KaGamePadDevice& pad) const override;
};

} // namespace Kavra::InputSystem
