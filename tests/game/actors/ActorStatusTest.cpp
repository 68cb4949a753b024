/*
 * Exercises the limits, the maximum HP formula and the binary record of ActorStatus on bare
 * objects, with no actor or manager. The limit tests write raw fields, which runs no check, and
 * then call a setter or getter to see the limit applied. The record tests save into a Serializer,
 * alter the bytes where needed and read them back through ReaderOver, whose version number selects
 * the layout. The offsets 30 and 66 used on those bytes belong to the current layout and move with
 * any field inserted before them.
 */
#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "game/actors/ActorStatus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

Deserializer ReaderOver(const Serializer& out, std::uint32_t version)
{
    Deserializer in;
    in.Bytes = out.Bytes;
    in.Version = version;
    return in;
}

} // namespace

TEST(ActorStatus, MaximumHpIsClampedAndRounded)
{
    ActorStatus status;
    status.maxHpBase = 500;
    status.maxHpRate = 1.5f;
    status.maxHpBonus = 300;
    // 500 x 1.5 is 750, and the bonus of 300 makes 1050, which is above the upper limit of 999.
    EXPECT_EQ(status.GetMaxHp(), 999);
    status.maxHpBase = 0; // as a damaged save may hold it
    status.maxHpRate = 1.0f;
    status.maxHpBonus = 0;
    EXPECT_EQ(status.GetMaxHp(), 1);
    status.maxHpBase = 5;
    status.maxHpRate = 1.5f; // 7.5 rounds away from zero
    EXPECT_EQ(status.GetMaxHp(), 8);
}

// Rates summed step by step in single precision, as the life boosters add to the wearer's rate:
// 1.0f + 0.05f is 1.04999995f, and the half-way maxima round away from zero only when the
// product keeps that width.
TEST(ActorStatus, MaximumHpRoundsARateSummedAsTheBoostersSumIt)
{
    struct Row {
        std::uint16_t base;
        // The order of the steps matters because each sum is rounded to a float before the next
        // one, so {0.05f, 0.1f} and {0.1f, 0.05f} are separate cases.
        std::vector<float> steps;
        std::int32_t maximum;
    };
    const Row rows[] = {
        {70, {0.05f}, 74},        {10, {0.05f}, 11},        {150, {0.05f}, 158},
        {250, {0.05f}, 263},      {10, {0.05f, 0.1f}, 12},  {70, {0.1f, 0.05f}, 81},
        {170, {0.05f, 0.1f}, 196}, {50, {0.05f, 0.1f}, 58}, {40, {0.05f}, 42},
    };
    for (const Row& row : rows) {
        ActorStatus status;
        status.maxHpBase = row.base;
        for (float step : row.steps)
            status.maxHpRate = status.maxHpRate + step;
        // For base 70 the product with 1.04999995f is just under 73.5; as a float it becomes
        // exactly 73.5 and gives 74, while in double it would stay below and give 73.
        EXPECT_EQ(status.GetMaxHp(), row.maximum) << "base " << row.base << ", rate " << status.maxHpRate;
        status.SetHp(999); // the HP cap follows the maximum
        EXPECT_EQ(status.hp, row.maximum) << "base " << row.base;
    }
}

TEST(ActorStatus, StrengthKeepsUnderItsCeiling)
{
    ActorStatus status;
    status.maxStrength = 12;
    status.strengthBonus = 5;
    status.SetStrength(20);
    // The ceiling is maximum plus bonus, but 12 + 5 = 17 passes the fixed limit of 15, so 15 wins.
    EXPECT_EQ(status.strength, 15);
    status.SetMaxStrength(3);
    EXPECT_EQ(status.maxStrength, 3);
    EXPECT_EQ(status.strength, 8); // ceiling 3 + 5
    status.SetStrengthBonus(0);
    EXPECT_EQ(status.strength, 3);
    status.SetStrength(-4);
    EXPECT_EQ(status.strength, 1);
    status.SetMaxStrength(99);
    EXPECT_EQ(status.maxStrength, 15);
}

TEST(ActorStatus, HpFollowsALoweredMaximum)
{
    ActorStatus status;
    status.maxHpBase = 100;
    status.hp = 100;
    // The setter pulls the current HP down with the maximum; assigning maxHpBase directly would
    // leave hp at 100.
    status.SetMaxHpBase(40);
    EXPECT_EQ(status.hp, 40);
    status.SetMaxHpBase(5000);
    EXPECT_EQ(status.maxHpBase, 999);
    status.SetHp(-3);
    EXPECT_EQ(status.hp, 0);
}

TEST(ActorStatus, RecordRoundTripsInBothLayouts)
{
    ActorStatus status;
    status.category = 3;
    status.level = 42;
    status.maxHpRate = 1.25f;
    status.strengthBonus = 4;
    status.extra = 3;
    status.rememberedTarget = 77;
    status.SetName("Kappa");
    Serializer out;
    status.Save(out);
    ASSERT_EQ(out.Bytes.size(), ActorStatus::kRecordBytes);

    Deserializer in = ReaderOver(out, 0x10004);
    ActorStatus back;
    back.Load(in);
    ASSERT_FALSE(in.Failed());
    // Nothing left over means Load reads exactly as many bytes as Save wrote.
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(back.level, 42);
    EXPECT_EQ(back.maxHpRate, 1.25f);
    EXPECT_EQ(back.strengthBonus, 4);
    EXPECT_EQ(back.extra, 3);
    EXPECT_EQ(back.rememberedTarget, 77);
    EXPECT_STREQ(back.name, "Kappa");

    // The older layout has no strengthBonus: drop those two bytes (offset 30).
    Serializer legacy;
    legacy.Bytes = out.Bytes;
    legacy.Bytes.erase(legacy.Bytes.begin() + 30, legacy.Bytes.begin() + 32);
    Deserializer old = ReaderOver(legacy, 0x10003);
    ActorStatus fromOld;
    fromOld.Load(old);
    ASSERT_FALSE(old.Failed());
    // The field absent from the older layout falls back to 0, and the reader still ends exactly at
    // the last byte although the record is two bytes shorter.
    EXPECT_EQ(fromOld.strengthBonus, 0);
    EXPECT_EQ(fromOld.extra, 3);
    EXPECT_EQ(old.Remaining(), 0u);
}

TEST(ActorStatus, ShortRecordFailsTheReader)
{
    Serializer out;
    ActorStatus().Save(out);
    out.Bytes.resize(ActorStatus::kRecordBytes - 1);
    Deserializer in = ReaderOver(out, 0x10004);
    ActorStatus back;
    back.Load(in);
    // Load returns nothing, so a caller learns of a truncated record only by asking the reader.
    EXPECT_TRUE(in.Failed());
}

TEST(ActorStatus, NameIsZeroFilledOnSaveAndTerminatedOnLoad)
{
    ActorStatus status;
    std::memset(status.name, 'Z', sizeof status.name);
    status.SetName("Ab");
    // The terminator of "Ab" sits at index 2, so this junk lies behind it and would reach the file
    // if the whole array were copied out.
    std::memset(status.name + 3, 'Z', 10); // leftovers of a longer name
    Serializer out;
    status.Save(out);
    // The letters take bytes 66 and 67 of the 33-byte name field, so 68 to 98 must be zero.
    for (std::size_t i = 66 + 2; i < 66 + 33; ++i)
        EXPECT_EQ(out.Bytes[i], 0) << i;

    std::memset(out.Bytes.data() + 66, 'Q', 33); // no terminator in the file
    Deserializer in = ReaderOver(out, 0x10004);
    ActorStatus back;
    back.Load(in);
    EXPECT_EQ(std::strlen(back.name), ActorStatus::kNameBytes);
}

TEST(ActorStatus, NameIsCutOnACharacterBoundary)
{
    // 16 two-byte characters make 32 bytes; 31 bytes keep 15 of them.
    std::string wide;
    // 17 characters make 34 bytes, one character more than the default limit keeps.
    for (int i = 0; i < 17; ++i)
        wide += "\x82\xA0";
    ActorStatus status;
    status.SetName(wide.c_str());
    EXPECT_EQ(std::strlen(status.name), 32u);
    status.SetName(wide.c_str(), 31);
    EXPECT_EQ(std::strlen(status.name), 30u);
    // The "a" fills one byte and the next character needs two, so a limit of 2 keeps only the "a"
    // instead of half a character.
    EXPECT_EQ(ShiftJisPrefixLength("a\x82\xA0", 2), 1u);
}
