/*
 * Translates between three numberings of the keyboard: SDL scancodes, the engine's keyboard codes
 * and its dense key numbers. KeyCodeAt works from the contiguous range and the list of higher
 * codes, and is the source of the numbering. The other two functions read tables in a Lookup,
 * which is built once on first use and not changed afterwards. An SDL key event therefore goes
 * through KeyCodeOfScancode to a code, and KeyIndexOf turns that code into a key number.
 */
#include "platform/window/KeyCodes.h"

#include <SDL_scancode.h>

#include <array>

namespace platform {
namespace {

// The 144 codes in ascending order: 0x01..0x53, then the codes listed after it.
constexpr std::array<std::uint8_t, 61> kCodesAbove0x53 = {
    0x56, 0x57, 0x58, 0x64, 0x65, 0x66, 0x70, 0x73, 0x79, 0x7B, 0x7D, 0x7E, 0x8D,
    0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x99, 0x9C, 0x9D, 0xA0, 0xA1,
    0xA2, 0xA4, 0xAE, 0xB0, 0xB2, 0xB3, 0xB5, 0xB7, 0xB8, 0xC5, 0xC7, 0xC8, 0xC9,
    0xCB, 0xCD, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE3,
    0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED};
// Also the key number at which kCodesAbove0x53 begins: key 83 is its first entry, 0x56.
constexpr int kContiguousCodes = 0x53; // codes 0x01..0x53 are key numbers 0..82

// 83 contiguous codes and 61 listed ones make 144. A code added to or dropped from the list stops
// the build here until kKeyCount agrees, but a change of order would go unnoticed and renumber
// keys.
static_assert(kContiguousCodes + kCodesAbove0x53.size() == kKeyCount);

// One pair of the translation table. Several scancodes may share a code, as both backslash keys
// share 0x2B, so the table cannot be turned round to find a single scancode. Some codes, such as
// 0x7E and 0x91, have a key number but no scancode here that yields them.
struct ScancodeCode {
    SDL_Scancode scancode;
    std::uint8_t code;
};

// Each physical key the engine knows, by where it sits on a PC keyboard.
constexpr ScancodeCode kScancodeCodes[] = {
    {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04}, {SDL_SCANCODE_4, 0x05}, {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08}, {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D}, {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13}, {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17}, {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A}, {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_LCTRL, 0x1D}, {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F}, {SDL_SCANCODE_D, 0x20}, {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23}, {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25}, {SDL_SCANCODE_L, 0x26}, {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28}, {SDL_SCANCODE_GRAVE, 0x29}, {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B}, {SDL_SCANCODE_NONUSHASH, 0x2B}, {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D}, {SDL_SCANCODE_C, 0x2E}, {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30}, {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33}, {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36}, {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39}, {SDL_SCANCODE_CAPSLOCK, 0x3A}, {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C}, {SDL_SCANCODE_F3, 0x3D}, {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F}, {SDL_SCANCODE_F6, 0x40}, {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42}, {SDL_SCANCODE_F9, 0x43}, {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45}, {SDL_SCANCODE_SCROLLLOCK, 0x46}, {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_9, 0x49}, {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B}, {SDL_SCANCODE_KP_5, 0x4C}, {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E}, {SDL_SCANCODE_KP_1, 0x4F}, {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51}, {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56}, {SDL_SCANCODE_F11, 0x57}, {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_F13, 0x64}, {SDL_SCANCODE_F14, 0x65}, {SDL_SCANCODE_F15, 0x66},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70}, {SDL_SCANCODE_INTERNATIONAL1, 0x73},
    {SDL_SCANCODE_INTERNATIONAL4, 0x79}, {SDL_SCANCODE_INTERNATIONAL5, 0x7B},
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D}, {SDL_SCANCODE_KP_EQUALS, 0x8D},
    {SDL_SCANCODE_AUDIOPREV, 0x90}, {SDL_SCANCODE_LANG1, 0x94}, {SDL_SCANCODE_LANG2, 0x94},
    {SDL_SCANCODE_AUDIONEXT, 0x99}, {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_MUTE, 0xA0}, {SDL_SCANCODE_AUDIOMUTE, 0xA0}, {SDL_SCANCODE_CALCULATOR, 0xA1},
    {SDL_SCANCODE_AUDIOPLAY, 0xA2}, {SDL_SCANCODE_AUDIOSTOP, 0xA4},
    {SDL_SCANCODE_VOLUMEDOWN, 0xAE}, {SDL_SCANCODE_VOLUMEUP, 0xB0}, {SDL_SCANCODE_AC_HOME, 0xB2},
    {SDL_SCANCODE_KP_COMMA, 0xB3}, {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7}, {SDL_SCANCODE_SYSREQ, 0xB7}, {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5}, {SDL_SCANCODE_HOME, 0xC7}, {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9}, {SDL_SCANCODE_LEFT, 0xCB}, {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF}, {SDL_SCANCODE_DOWN, 0xD0}, {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2}, {SDL_SCANCODE_DELETE, 0xD3}, {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC}, {SDL_SCANCODE_APPLICATION, 0xDD}, {SDL_SCANCODE_POWER, 0xDE},
    {SDL_SCANCODE_SLEEP, 0xDF}, {SDL_SCANCODE_AC_SEARCH, 0xE5}, {SDL_SCANCODE_AC_BOOKMARKS, 0xE6},
    {SDL_SCANCODE_AC_REFRESH, 0xE7}, {SDL_SCANCODE_AC_STOP, 0xE8}, {SDL_SCANCODE_AC_FORWARD, 0xE9},
    {SDL_SCANCODE_AC_BACK, 0xEA}, {SDL_SCANCODE_COMPUTER, 0xEB}, {SDL_SCANCODE_MAIL, 0xEC},
    {SDL_SCANCODE_MEDIASELECT, 0xED},
};

// Direct-indexed tables, so that each translation is a single array read instead of a search.
struct Lookup {
    // Signed and wider than a byte, because it holds -1 for codes without a key beside the numbers
    // 0 to 143.
    std::array<std::int16_t, kKeyStateSize> indexOfCode{};
    // Entries left at 0 mean the engine has no code for that scancode; 0 is free for this because
    // the codes start at 0x01.
    std::array<std::uint8_t, SDL_NUM_SCANCODES> codeOfScancode{};

    Lookup()
    {
        // Must come before the loop: 0 is a real key number, so the zeroed array would otherwise
        // map every unlisted code to key 0.
        indexOfCode.fill(-1);
        // Builds the inverse of KeyCodeAt by asking it for each key, which keeps the two
        // directions in step when the code list changes.
        for (int i = 0; i < kKeyCount; ++i)
            indexOfCode[KeyCodeAt(i)] = static_cast<std::int16_t>(i);
        for (const ScancodeCode& entry : kScancodeCodes)
            codeOfScancode[entry.scancode] = entry.code;
    }
};

// The static local is built by the first caller, and C++ makes other threads wait until it is
// complete. Since it is const afterwards, reading it needs no lock.
const Lookup& GetLookup()
{
    static const Lookup lookup;
    return lookup;
}

} // namespace

std::uint8_t KeyCodeAt(int index)
{
    if (index < 0 || index >= kKeyCount)
        return 0;
    // The contiguous codes start at 1, so key 0 is 0x01 and key 82 is 0x53. Beyond them the list
    // takes over: key 83 reads entry 0 (0x56) and key 143 reads entry 60 (0xED).
    if (index < kContiguousCodes)
        return static_cast<std::uint8_t>(index + 1);
    return kCodesAbove0x53[index - kContiguousCodes];
}

// Needs no range check, as a byte cannot index past the 256 entries. Code 0x1E gives 29, while
// code 0 and gaps such as 0x54 give -1.
int KeyIndexOf(std::uint8_t code) { return GetLookup().indexOfCode[code]; }

std::uint8_t KeyCodeOfScancode(int scancode)
{
    // The parameter is a plain int, so values outside SDL's range are turned away before they
    // index the table.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
        return 0;
    return GetLookup().codeOfScancode[scancode];
}

} // namespace platform
