#include "ui/menus/KeyboardKeyNames.h"

const std::array<const char*, kKeyboardKeyCount> KeyboardKeyNames{
    "Escape", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "=", "Back", "Tab", "Q", "W", "E", "R", "T",
    "Y", "U", "I", "O", "P", "[", "]", "Enter", "L-Ctrl", "A", "S", "D", "F", "G", "H", "J", "K", "L", ";", "'",
    "Grave", "L-Shift", "\\", "Z", "X", "C", "V", "B", "N", "M", ",", ".", "/", "R-Shift", "*", "L-Alt", "Space",
    "Caps", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "NumLock", "Scroll", "Num7", "Num8", "Num9",
    "-", "Num4", "Num5", "Num6", "＋", "Num1", "Num2", "Num3", "Num0", ".", "OEM_102", "F11", "F12", "F13", "F14",
    "F15", "Kana", "ABNT_C1", "Convert", "NoConvert", "￥", "ABNT_C2", "NumPadEquals", "^", "At", ":", "Underline",
    "Kanji", "Stop", "Ax", "Unlabeled", "NextTrack", "Enter", "R-Ctrl", "Mute", "Calculator", "PlayPause",
    "MediaStop", "VolumeDown", "VolumEU", "WebHome", "NumPadComma", "/", "Sysrq", "R-Alt", "Pause", "Home", "Up",
    "PageUp", "Left", "Right", "End", "Down", "PageDown", "Insert", "Delete", "L-Win", "R-Win", "Apps", "Power",
    "Sleep", "Wake", "WebSearch", "WebFavorites", "WebRefresh", "WebStop", "WebForward", "WebBack", "MyComputer",
    "Mail", "MediaSelect"};

const char* KeyboardKeyName(std::int32_t key)
{
    return key >= 0 && key < kKeyboardKeyCount ? KeyboardKeyNames[static_cast<std::size_t>(key)] : "";
}
