/*
 * Checks the key table in its three directions: index to code, code back to index, and SDL
 * scancode to code. Sample entries pin the real numbers, a walk over the whole table proves the
 * mapping is one to one, and a sweep of the scancodes shows that none leads to a code outside the
 * table.
 */
#include "platform/window/KeyCodes.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

namespace {

TEST(KeyCodes, TableHoldsTheKnownKeysAtTheirNumbers)
{
    struct Case {
        int index;
        std::uint8_t code;
        SDL_Scancode scancode;
    };
    // Code is index + 1 as far as index 56 (0x39 = 57), but index 85 holds 0x58 = 88, so plain
    // arithmetic cannot replace the table.
    const Case cases[] = {
        {0, 0x01, SDL_SCANCODE_ESCAPE}, {28, 0x1D, SDL_SCANCODE_LCTRL}, {29, 0x1E, SDL_SCANCODE_A},
        {30, 0x1F, SDL_SCANCODE_S},     {43, 0x2C, SDL_SCANCODE_Z},     {44, 0x2D, SDL_SCANCODE_X},
        {56, 0x39, SDL_SCANCODE_SPACE}, {85, 0x58, SDL_SCANCODE_F12},   {120, 0xC8, SDL_SCANCODE_UP},
        {122, 0xCB, SDL_SCANCODE_LEFT}, {123, 0xCD, SDL_SCANCODE_RIGHT}, {125, 0xD0, SDL_SCANCODE_DOWN},
        {143, 0xED, SDL_SCANCODE_MEDIASELECT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(platform::KeyCodeAt(c.index), c.code);
        EXPECT_EQ(platform::KeyIndexOf(c.code), c.index);
        EXPECT_EQ(platform::KeyCodeOfScancode(c.scancode), c.code);
    }
}

TEST(KeyCodes, NumbersAndCodesMapOneToOneInAscendingOrder)
{
    // Starting from 0 also rejects code 0, which stands for no key; strict growth rules out
    // duplicates.
    int previous = 0;
    for (int index = 0; index < platform::kKeyCount; ++index) {
        int code = platform::KeyCodeAt(index);
        EXPECT_GT(code, previous) << index;
        EXPECT_EQ(platform::KeyIndexOf(static_cast<std::uint8_t>(code)), index);
        previous = code;
    }
    for (int index : {-1, 144, 1000})
        EXPECT_EQ(platform::KeyCodeAt(index), 0);
    EXPECT_EQ(platform::KeyIndexOf(0x54), -1); // not a key
    EXPECT_EQ(platform::KeyCodeOfScancode(-3), 0);
    EXPECT_EQ(platform::KeyCodeOfScancode(SDL_NUM_SCANCODES), 0);
}

TEST(KeyCodes, EveryMappedScancodeLandsOnATableKey)
{
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        std::uint8_t code = platform::KeyCodeOfScancode(scancode);
        if (code != 0) {
            EXPECT_GE(platform::KeyIndexOf(code), 0) << scancode;
        }
    }
}

} // namespace
