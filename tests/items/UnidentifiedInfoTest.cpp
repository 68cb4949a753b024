/*
 * Tests the state that hides what an item is until it is identified: the appearance dealt to each
 * kind, the identified and forgotten flags, the names given to kinds, and the bytes that save it
 * all. A test starts with no state at all, and Build, ForgetAll or Load brings it into being.
 * Find, IsHidden and GetAlias then read the records those calls left, and EndRun takes the
 * forgetting back. The last test writes a block by hand to reach damage that Save would not
 * produce.
 */
#include "items/AppearanceNames.h"
#include "items/ItemTypes.h"
#include "items/UnidentifiedInfo.h"
#include "support/ScriptedRandom.h"

#include "engine/random/KaXorshiftRandomGenerator.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class Identification : public ::testing::Test {
protected:
    Kavra::Random::KaXorshiftRandomGenerator random;
    // Members are built in the order they are declared, so the generator must stand before the
    // state that is handed its address.
    UnidentifiedInfo info{&random};
};

// Puts the low byte first on every machine, the order Load reads: 500 becomes f4 01 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

TEST_F(Identification, BuildGivesEveryKindOfACategoryItsOwnAppearance)
{
    info.Build();
    for (std::int32_t category : {Amulet, Drug, Card, Tag, Sukima, Orb}) {
        std::set<std::uint16_t> seen;
        // Only the first 28 amulets and 99 orbs have an appearance, so these two counts are given
        // here and Find returns null from there on.
        const std::int32_t kinds = category == Amulet ? 28 : category == Orb ? 99 : GetKindCount(category);
        for (std::int32_t kind = 0; kind < kinds; ++kind)
            seen.insert(info.Find(category, kind)->appearance);
        // The set drops duplicates, so its size falls short of the kind count as soon as two kinds
        // share an appearance.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(kinds)) << category;
    }
    EXPECT_EQ(info.Find(Amulet, 28), nullptr);
    EXPECT_EQ(info.Find(Orb, 99), nullptr);
    EXPECT_EQ(info.Find(Weapon, 0), nullptr);
}

TEST_F(Identification, ShuffleShortsSwapsEachPlaceWithOneAtOrAfterIt)
{
    // Place i chooses among the 4 - i places left, so three draws settle four values. The first
    // turns 10 11 12 13 into 11 10 12 13, the second swaps a place with itself, and the third
    // gives 11 10 13 12.
    ScriptedRandom scripted{1, 0, 5};
    std::uint16_t values[] = {10, 11, 12, 13};
    ShuffleShorts(values, 4, scripted); // 0<->1, 1<->1, 2<->2+5%2=3
    EXPECT_EQ((std::vector<std::uint16_t>(values, values + 4)), (std::vector<std::uint16_t>{11, 10, 13, 12}));
}

TEST_F(Identification, ForgettingWithoutTablesDrawsAppearancesUntilTheFloorEnds)
{
    // Build is left out on purpose here: forgetting has to create the records itself, or there
    // would be no appearance to show.
    info.ForgetAll();
    ASSERT_TRUE(info.IsPresent());
    EXPECT_EQ(info.Find(Drug, 3)->flags, UnidentifiedInfo::kIdentified | UnidentifiedInfo::kForgotten);
    EXPECT_TRUE(info.IsHidden(Drug, 3));
    EXPECT_NE(info.GetAlias(Drug, 3), nullptr);
    // The kinds stay identified beneath the forgotten flag, so taking that flag away leaves
    // nothing hidden and no alias to show.
    info.EndRun();
    for (std::int32_t kind = 0; kind < 24; ++kind)
        EXPECT_FALSE(info.IsHidden(Drug, kind));
    EXPECT_EQ(info.GetAlias(Drug, 3), nullptr);
}

TEST_F(Identification, GivenNamesFollowIdentifyingForgettingAndTheFloorsEnd)
{
    info.Build();
    info.SetGivenName(Card, 2, "ABC");
    EXPECT_STREQ(info.GetAlias(Card, 2), "ABC");
    info.ForgetAll(); // a named kind shows its appearance until named again
    EXPECT_STREQ(info.GetAlias(Card, 2), AppearanceNames(2)[info.Find(Card, 2)->appearance]);
    info.SetGivenName(Card, 2, "XY");
    EXPECT_STREQ(info.GetAlias(Card, 2), "XY");
    info.EndRun();
    EXPECT_STREQ(info.GetAlias(Card, 2), "XY") << "an unidentified kind keeps its name";
    info.IdentifyKind(Card, 2);
    info.SetGivenName(Card, 2, "Z");
    EXPECT_EQ(info.Find(Card, 2)->name, "") << "an identified kind cannot be named";
    // Identifying left the kind without a name, so once it is forgotten the alias can only be its
    // appearance.
    info.ForgetAll();
    EXPECT_STREQ(info.GetAlias(Card, 2), AppearanceNames(2)[info.Find(Card, 2)->appearance]);

    // Names keep 32 bytes, never half a character.
    info.Reset();
    info.SetGivenName(Tag, 0, "12345678901234567890123456789012345");
    EXPECT_EQ(info.Find(Tag, 0)->name.size(), 32u);
    info.SetGivenName(Tag, 1, ("1" + std::string(16, '\0')).c_str());
    const std::string kana = "あいうえおかきくけこさしすせそたち"; // 17 two-byte characters
    info.SetGivenName(Tag, 1, ("x" + kana).c_str());
    // The whole name is 1 + 34 bytes. Byte 32 would be the first half of a character, so the cut
    // falls after 1 + 15 * 2 = 31.
    EXPECT_EQ(info.Find(Tag, 1)->name, "x" + kana.substr(0, 30));
}

TEST_F(Identification, TheSaveBlockRoundTripsAndAnAbsentStateSavesNothing)
{
    EXPECT_EQ(info.GetSaveSize(), 0u);
    info.Build();
    info.IdentifyKind(Orb, 40);
    info.SetGivenName(Sukima, 4, "name");
    // By now there are identified, named and forgotten records, so the round trip covers flags and
    // names as well as appearances.
    info.ForgetAll();
    std::vector<std::uint8_t> block;
    info.Save(block);
    ASSERT_EQ(block.size(), info.GetSaveSize());
    UnidentifiedInfo loaded(&random);
    loaded.Load(block.data(), block.size());
    for (std::int32_t category : {Amulet, Drug, Card, Tag, Sukima, Orb})
        for (std::int32_t kind = 0; kind < 99; ++kind) {
            const auto* a = info.Find(category, kind);
            const auto* b = loaded.Find(category, kind);
            ASSERT_EQ(a == nullptr, b == nullptr);
            if (a) {
                EXPECT_TRUE(a->appearance == b->appearance && a->flags == b->flags && a->name == b->name)
                    << category << "/" << kind;
            }
        }
    // An empty block also throws away the state loaded just before.
    loaded.Load(block.data(), 0);
    EXPECT_FALSE(loaded.IsPresent());
}

TEST_F(Identification, ADamagedBlockIsReadAsFarAsItIsSound)
{
    std::vector<std::uint8_t> block;
    // A block of category 14 is skipped by its size.
    PutU32(block, 12), PutU16(block, 1), PutU16(block, 14), PutU32(block, 0);
    // A drug block: kind 0 with an appearance out of range and a name that reaches past its record,
    // kind 1 named properly although identified (the name is dropped), then a truncated record.
    const std::size_t drugStart = block.size();
    // The size of the block is unknown until its records are written, so 0 holds its place and is
    // overwritten below.
    PutU32(block, 0), PutU16(block, 24), PutU16(block, Drug);
    // A record is its own size, appearance, flags, name length and name offset, 12 bytes before
    // the name. A name of 40 bytes from offset 12 cannot fit in a record of 14.
    PutU32(block, 12 + 2), PutU16(block, 61), PutU16(block, 0xfff8), PutU16(block, 40), PutU16(block, 12);
    block.push_back('a'), block.push_back('b');
    PutU32(block, 12 + 1), PutU16(block, 5), PutU16(block, 1), PutU16(block, 1), PutU16(block, 12);
    block.push_back('c');
    // This record claims 500 bytes but the block ends after 6, so reading stops with kind 1.
    PutU32(block, 500), PutU16(block, 7);
    const auto drugSize = static_cast<std::uint32_t>(block.size() - drugStart);
    for (int i = 0; i < 4; ++i)
        block[drugStart + i] = static_cast<std::uint8_t>(drugSize >> (8 * i));
    // A block whose size is below its head ends the walk.
    PutU32(block, 4), PutU16(block, 41), PutU16(block, Card);

    info.Load(block.data(), block.size());
    ASSERT_TRUE(info.IsPresent());
    EXPECT_EQ(info.Find(Drug, 0)->appearance, 1); // 61 mod 60
    EXPECT_EQ(info.Find(Drug, 0)->flags, 0);      // only bits 0-2 kept
    EXPECT_EQ(info.Find(Drug, 0)->name, "");      // its name lay past the record
    EXPECT_EQ(info.Find(Drug, 1)->appearance, 5);
    EXPECT_EQ(info.Find(Drug, 1)->name, "");
    EXPECT_FALSE(info.IsHidden(Drug, 1));
    EXPECT_TRUE(info.IsHidden(Drug, 2)) << "kinds not read keep the fresh state";
}

} // namespace
