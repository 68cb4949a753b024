/*
 * Builds records of the old save format byte by byte and checks what the readers make of them:
 * single items, containers, identification names and the whole storage. Unlike the newer lists,
 * these records have a fixed size, and contents follow their container directly instead of being
 * named by serial. The helpers only assemble bytes, so the order of the Append calls in a test is
 * the file layout under test.
 */
#include "ItemTestTables.h"

#include "app/Deserializer.h"
#include "items/kinds/CSukimaImpl.h"
#include "items/LegacyItemRecords.h"
#include "items/StorageItemManager.h"

#include <cstring>

namespace {

using LegacyItemRecords = ItemTest;

// One 184-byte record of the old format.
std::vector<std::uint8_t> OldRecord(std::int32_t category, std::int32_t kind, std::uint16_t status = 0,
                                    std::int32_t value = 0, const std::string& name = "")
{
    // Everything not set below stays zero. Numbers are stored lowest byte first and cut to their
    // width, so kind -1 is written as ff ff.
    std::vector<std::uint8_t> bytes(kLegacyItemRecordBytes, 0);
    const auto put = [&](std::size_t at, std::uint32_t v, int width) {
        for (int b = 0; b < width; ++b)
            bytes[at + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(v >> (8 * b));
    };
    // Each record carries serial 9, which lets a test see that the reader takes the number from
    // the record.
    put(0, 9, 4);
    put(4, static_cast<std::uint32_t>(category), 2);
    put(6, static_cast<std::uint32_t>(kind), 2);
    put(8, status, 2);
    for (std::size_t n = 0; n < 20; ++n)
        put(48 + 2 * n, 0xffff, 2); // no abilities
    // The name field spans bytes 88 to 151. A name of 64 bytes fills it and leaves no terminator.
    std::memcpy(bytes.data() + 88, name.data(), std::min<std::size_t>(name.size(), kLegacyNameField));
    put(152, 0xffffffff, 4); // no disguise
    put(164, static_cast<std::uint32_t>(value), 4);
    return bytes;
}

void Append(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void Append32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int b = 0; b < 4; ++b)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * b)));
}

Deserializer Reader(const std::vector<std::uint8_t>& bytes)
{
    Deserializer in;
    in.Bytes = bytes;
    return in;
}

// After the container's own record come a content count and, for each content, its category,
// another four-byte number and a full record.
TEST_F(LegacyItemRecords, AContainerTakesItsPlacesFromTheKindValueAndItsContents)
{
    std::vector<std::uint8_t> bytes = OldRecord(Sukima, 0, 0, 3);
    Append32(bytes, 2);
    for (std::int32_t kind : {0, 1}) {
        Append32(bytes, Drug);
        Append32(bytes, 0);
        Append(bytes, OldRecord(Drug, kind));
    }
    Deserializer in = Reader(bytes);
    std::vector<IItemImpl*> all, top;
    auto* container = dynamic_cast<CSukimaImpl*>(ReadLegacyContainerRecord(in, all, top));
    ASSERT_NE(container, nullptr);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(container->GetPlaces(), 3);
    EXPECT_EQ(container->Contents()->size(), 2u);
    // The container and its two drugs make 3. This list owns them all, so it is the one passed to
    // DeleteLegacyItems.
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(top.size(), 2u);
    EXPECT_EQ(container->GetSerial(), 9);
    DeleteLegacyItems(all);
}

TEST_F(LegacyItemRecords, StatusBitsNamesAndKindsStayInTheirFields)
{
    Deserializer weaponIn = Reader(OldRecord(Weapon, 0, 0xff));
    std::unique_ptr<IItemImpl> weapon(ReadLegacyItemRecord(weaponIn));
    ASSERT_NE(weapon, nullptr);
    // Bit 0x10 is not carried over: 0xff without it is 0xef.
    EXPECT_EQ(weapon->GetStatus(), 0xef);

    // A name filling its 64 bytes without a terminator is taken whole and no further.
    std::vector<std::uint8_t> named = OldRecord(Sukima, 0, 0, 2, std::string(64, 'A'));
    Deserializer namedIn = Reader(named);
    std::unique_ptr<IItemImpl> container(ReadLegacyItemRecord(namedIn));
    ASSERT_NE(container, nullptr);
    ASSERT_NE(container->GetGivenName(), nullptr);
    // The field's neighbour at 152 is filled with 0xff, so reading past the end would make the
    // string longer than 64.
    EXPECT_EQ(std::string(container->GetGivenName()), std::string(64, 'A'));

    // Category 14 and drug kinds outside 0 to 23 give no item at all, where the newer list reader
    // would put in a gold orb.
    for (const auto& [category, kind] : std::vector<std::pair<std::int32_t, std::int32_t>>{{14, 0}, {Drug, -1}, {Drug, 24}}) {
        Deserializer in = Reader(OldRecord(category, kind));
        EXPECT_EQ(ReadLegacyItemRecord(in), nullptr) << category << " " << kind;
    }
    const std::uint8_t cut[] = {'a', 0x82, 0xa0, 0x82};
    // One letter and one whole pair make 3 bytes; the last 0x82 has lost its second byte and is
    // left out.
    EXPECT_EQ(LegacyNameLength(cut, sizeof cut), 3u); // a two-byte character cut by the field
}

TEST_F(LegacyItemRecords, OldIdentificationNamesOver32BytesAreEmpty)
{
    std::vector<std::uint8_t> bytes;
    // One table per number, read in this order without any separators, so a wrong entry count
    // would shift every table after it. Only the drug table has 24 entries, which is how the tests
    // below pick it.
    for (std::int32_t entries : {28, 25, 58, 41, 24, 22, 15, 203})
        for (std::int32_t kind = 0; kind < entries; ++kind) {
            // An entry is 38 bytes: the kind at 0, a flag at 2 and 34 bytes of name from 4.
            std::vector<std::uint8_t> entry(38, 0);
            entry[0] = static_cast<std::uint8_t>(kind);
            entry[2] = 1; // not identified
            if (entries == 24 && kind == 0)
                std::memset(entry.data() + 4, 'B', 34);
            if (entries == 24 && kind == 1)
                std::memcpy(entry.data() + 4, "abc", 3);
            Append(bytes, entry);
        }
    Deserializer in = Reader(bytes);
    UnidentifiedInfo& identification = registry->Identification();
    LoadLegacyIdentification(in, identification);
    ASSERT_NE(identification.GetAlias(Drug, 1), nullptr);
    // Kind 1 comes right after the overlong name, so this also shows that the reader stayed in
    // step.
    EXPECT_STREQ(identification.GetAlias(Drug, 1), "abc");
    ASSERT_NE(identification.GetAlias(Drug, 0), nullptr);
    EXPECT_STRNE(identification.GetAlias(Drug, 0), std::string(34, 'B').c_str());
    EXPECT_EQ(std::string(identification.GetAlias(Drug, 0)).find('B'), std::string::npos);
}

TEST_F(LegacyItemRecords, TheOldStorageStacksCopiesUpTo999)
{
    // The base fixture sets up only the registry, so this test installs the storage itself and
    // removes it at the end.
    StorageItemManagers::SetFactory([] { return std::unique_ptr<ItemStorageBase>(std::make_unique<StorageItemManager>()); });
    StorageItemManager* storage = static_cast<StorageItemManager*>(CreateStorageItemManager());
    std::vector<std::uint8_t> bytes;
    Append32(bytes, 0);
    // The slot table has a fixed 2560 pairs of item index and count; index -1 marks an empty slot.
    for (std::int32_t n = 0; n < 2560; ++n) {
        // Item 0 (a container with one content) three times, item 2 (a drug) 1200 times.
        const std::int32_t index = n == 0 ? 0 : n == 1 ? 2 : -1;
        const std::int32_t count = n == 0 ? 3 : n == 1 ? 1200 : 0;
        Append32(bytes, static_cast<std::uint32_t>(index));
        Append32(bytes, static_cast<std::uint32_t>(count & 0xffff));
    }
    Append32(bytes, 0);
    // Two entries follow, but indexes count nested items too: the container is 0, its content 1
    // and the second drug 2.
    Append32(bytes, 2);
    Append32(bytes, Sukima);
    Append32(bytes, 0);
    Append(bytes, OldRecord(Sukima, 0, 0, 3));
    Append32(bytes, 1);
    Append32(bytes, Drug);
    Append32(bytes, 0);
    Append(bytes, OldRecord(Drug, 5));
    Append32(bytes, Drug);
    Append32(bytes, 0);
    Append(bytes, OldRecord(Drug, 6));
    Append32(bytes, 0);
    // Seven partner slots close the block, each with a record even when empty. Only slot 2 has an
    // index other than -1, so it alone is kept, paired with its slot number.
    for (int n = 0; n < 7; ++n) {
        Append32(bytes, n == 2 ? 0 : static_cast<std::uint32_t>(-1));
        Append32(bytes, 0);
        Append(bytes, OldRecord(Amulet, 40));
    }
    Deserializer in = Reader(bytes);
    storage->LoadLegacy(in);
    EXPECT_FALSE(in.Failed());
    ASSERT_EQ(storage->CountStacks(), 2);
    // A container with contents is unlike any other: it stacks by copies that all hold one.
    EXPECT_EQ(storage->GetDatum(0)->item->GetCategory(), Sukima);
    EXPECT_EQ(storage->GetDatum(0)->count, 3);
    EXPECT_EQ(storage->GetDatum(0)->item->Contents()->size(), 1u);
    // 1200 copies exceed what one stack may hold; the surplus is dropped and no second stack is
    // opened.
    EXPECT_EQ(storage->GetDatum(1)->count, StorageItemManager::kMaxStackCount);
    ASSERT_EQ(storage->PartnerAmulets().size(), 1u);
    EXPECT_EQ(storage->PartnerAmulets()[0].first, 2);
    // Must happen before TearDown deletes the registry.
    DeleteStorageItemManager();
    StorageItemManagers::SetFactory({});
}

} // namespace
