#pragma once
// The order in which the key configuration asks for the twelve game buttons, and where each
// step's box lies on the capture screen (236 x 71; its number at box + (34, 14) centred in 32
// pixels, the button's name under it in the small font; the key's name and the highlight in the
// rectangle box + (80, 12), 129 x 46).

#include <array>
#include <cstdint>

struct KeyCaptureStep {
    const char* number;
    std::int32_t button;
    const char* buttonName; ///< what the button does on a floor, as the button guide says it
    float left, top;
};

inline constexpr std::int32_t kKeyCaptureSteps = 12;
extern const std::array<KeyCaptureStep, kKeyCaptureSteps> KeyCaptureOrder;
