#include "app/CharacterVoice.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

namespace {

TEST(CharacterVoiceTest, PartnerIndexByCharacterKind)
{
    struct Case { std::int32_t kind; std::int32_t partner; };
    const Case cases[] = {
        {51, 0}, {58, 1}, {86, 1}, {18, 2}, {85, 2}, {45, 3}, {30, 4}, {60, 5}, {76, 5},
        {5, 6}, {84, 6}, {31, 7}, {10, 8}, {82, 8}, {66, 9}, {88, 9},
        {0, -1}, {87, -1}, {89, -1}, {-1, -1}, {255, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(PartnerIndexOfCharacter(c.kind), c.partner) << c.kind;
}

// Every caller PickTitleCharacter can give for these flags, over a range of draws.
std::set<std::int32_t> Callers(const std::array<std::uint8_t, 64>& flags)
{
    std::set<std::int32_t> seen;
    for (std::uint32_t draw = 0; draw < 64; ++draw) seen.insert(PickTitleCharacter(flags.data(), draw));
    seen.insert(PickTitleCharacter(flags.data(), 0xFFFFFFFFu)); // taken unsigned
    return seen;
}

void SetFlag(std::array<std::uint8_t, 64>& flags, int index)
{
    flags[index / 8] |= static_cast<std::uint8_t>(1 << (index % 8));
}

TEST(CharacterVoiceTest, TitleCallersFollowTheClearedRoutes)
{
    std::array<std::uint8_t, 64> flags{};
    EXPECT_EQ(Callers(flags), (std::set<std::int32_t>{0}));

    SetFlag(flags, 18); // route_07_clear
    EXPECT_EQ(Callers(flags), (std::set<std::int32_t>{0, 10, 11, 12, 13}));
    EXPECT_EQ(PickTitleCharacter(flags.data(), 3), 12); // candidates in listed order

    flags = {};
    SetFlag(flags, 65); // chapter_10_Gb
    SetFlag(flags, 80); // chapter_11_G
    EXPECT_EQ(Callers(flags), (std::set<std::int32_t>{0, 18, 20}));

    flags.fill(0xFF);
    std::set<std::int32_t> all;
    for (std::int32_t i = 0; i <= 20; ++i) all.insert(i);
    EXPECT_EQ(Callers(flags), all);
}

} // namespace
