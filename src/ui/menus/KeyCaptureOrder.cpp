#include "ui/menus/KeyCaptureOrder.h"

// The directions first (up, left, down, right), the tab buttons, the right-hand buttons, then
// the last two.
const std::array<KeyCaptureStep, kKeyCaptureSteps> KeyCaptureOrder{{
    {"1", 0, 36, 253},
    {"2", 3, 36, 335},
    {"3", 2, 36, 417},
    {"4", 1, 36, 499},
    {"5", 8, 325, 156},
    {"6", 9, 741, 156},
    {"7", 4, 1015, 253},
    {"8", 5, 1015, 335},
    {"9", 6, 1015, 417},
    {"10", 7, 1015, 499},
    {"11", 10, 389, 593},
    {"12", 11, 666, 593},
}};
