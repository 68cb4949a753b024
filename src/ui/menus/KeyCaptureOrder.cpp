#include "ui/menus/KeyCaptureOrder.h"

// The directions first (up, left, down, right), the tab buttons, the right-hand buttons, then
// the last two.
const std::array<KeyCaptureStep, kKeyCaptureSteps> KeyCaptureOrder{{
    {"1", 0, "うえ", 36, 253},
    {"2", 3, "ひだり", 36, 335},
    {"3", 2, "した", 36, 417},
    {"4", 1, "みぎ", 36, 499},
    {"5", 8, "だんまく", 325, 156},
    {"6", 9, "ななめ", 741, 156},
    {"7", 4, "メニュー", 1015, 253},
    {"8", 5, "けってい", 1015, 335},
    {"9", 6, "キャンセル", 1015, 417},
    {"10", 7, "方向", 1015, 499},
    {"11", 10, "マップ", 389, 593},
    {"12", 11, "ちゅうだん", 666, 593},
}};
