/*
 * Opens archives made in memory by the packer, some of them damaged byte by byte, and checks what
 * the archive manager refuses, returns or leaves untouched. Most tests pack the same four sample
 * entries, patch the table through the shared record-offset helper, open the result, and then read
 * entries as whole blocks or as streams. An archive opened from memory has to be preloaded before
 * its stored entries can be read, while one opened from a file or from a parent archive streams
 * straight away. Nested archives read through their parent, so the tests keep the parent open and
 * alive longer than the child.
 */
#include "ArchiveFixtures.h"

#include "engine/file_archiver/KaArchiveManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace archive_fixtures;
using Kavra::FileArchiver::KaArchiveManager;
using kfapack::Compression;

// The default key matches the default of Options, but it only matters for scrambled archives. The
// samples here are packed plain, which is also why the tests can patch their table bytes in place.
bool OpenBytes(KaArchiveManager& archive, const Bytes& bytes, std::uint8_t key = 0x21)
{
    return archive.OpenFromMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &key);
}

Bytes Sample(Compression compression, bool names = true)
{
    return kfapack::PackArchive(SampleEntries(), Options(compression, names));
}

// Each damage is applied to an archive of four nameless, empty entries, which is just a 12-byte
// header and four 12-byte records, 60 bytes in all. Cutting it to RecordField(3, 11, false) = 12 +
// 36 + 11 = 59 bytes therefore takes exactly one byte off the last record.
TEST(KaArchiveManagerTest, HeadersThatDoNotOpen)
{
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    const Case cases[] = {
        {"version 1", [](Bytes& b) { b[4] = 1; }},
        {"wrong magic", [](Bytes& b) { b[3] = '1'; }},
        {"shorter than a header", [](Bytes& b) { b.resize(11); }},
        {"last record cut short", [](Bytes& b) { b.resize(RecordField(3, 11, false)); }},
        {"more records than the file holds", [](Bytes& b) { b[6] = 0xFF; b[7] = 0xFF; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No names and empty entries: the table is the end of the file.
        Bytes bytes = kfapack::PackArchive({{"a", {}}, {"b", {}}, {"c", {}}, {"d", {}}},
                                           Options(Compression::Stored, false));
        c.damage(bytes);
        KaArchiveManager archive;
        EXPECT_FALSE(OpenBytes(archive, bytes));
        EXPECT_FALSE(archive.IsOpen());
        EXPECT_EQ(archive.GetEntryCount(), 0u);
        // The same object is opened again, so a failed open must leave no state behind that would
        // make the next one count as already open.
        EXPECT_TRUE(OpenBytes(archive, Sample(Compression::Stored))) << "a failed open leaves it reusable";
    }
}

// The sample's data starts after the table at 12 + 4 * 140 = 572, and its sizes are 300, 0, 1 and
// 70000. Most bad values miss by one: a size of 301 makes entry 0 end at 873, where entry 1 starts
// at 872. The overflow cases use sums that look harmless once cut to 32 bits: any offset plus
// 0xFFFFFFFF wraps to just below that offset, and the solid sizes 0xFFFFFF00 + 0 + 1 + 0x1000 wrap
// to 0xF01.
TEST(KaArchiveManagerTest, DamagedTablesFailCleanly)
{
    // Each case either fails the open or leaves the open archive unable to read entry 3.
    struct Case {
        const char* what;
        Compression compression;
        std::function<void(Bytes&)> damage;
        // True for damage that shows only when entry 3 is decompressed, which happens in the cases
        // that compress each entry by itself. A solid archive has one stream for all entries, so
        // its damage is already expected to fail the open.
        bool opens;
    };
    // Passes true because Sample packs names by default, so records lie 140 bytes apart rather
    // than 12.
    auto field = [](std::size_t index, std::size_t at) { return RecordField(index, at, true); };
    const Case cases[] = {
        {"stored offset past the end", Compression::Stored,
         [&](Bytes& b) { PutLe32(b, field(0, 4), 0xFFFFFF00u); }, false},
        {"stored size that overflows", Compression::Stored,
         [&](Bytes& b) { PutLe32(b, field(3, 0), 0xFFFFFFFFu); }, false},
        {"stored last entry past the end", Compression::Stored,
         [&](Bytes& b) { PutLe32(b, field(3, 0), 70001); }, false},
        {"stored entry running into the next", Compression::Stored,
         [&](Bytes& b) { PutLe32(b, field(0, 0), 301); }, false},
        {"offsets out of order", Compression::Stored,
         [&](Bytes& b) { PutLe32(b, field(2, 4), 0); }, false},
        {"compressed size no stream can make", Compression::CompressedEach,
         [&](Bytes& b) { PutLe32(b, field(3, 0), 0x7FFFFFFFu); }, false},
        {"compressed offset past the end", Compression::CompressedEach,
         [&](Bytes& b) { PutLe32(b, field(3, 4), 0xFFFFFFF0u); }, false},
        {"compressed size one short", Compression::CompressedEach,
         [&](Bytes& b) { PutLe32(b, field(3, 0), 69999); }, true},
        {"compressed stream cut short", Compression::CompressedEach,
         [](Bytes& b) { b.resize(b.size() - 100); }, true},
        {"compressed bytes damaged", Compression::CompressedEach,
         [](Bytes& b) { for (std::size_t i = b.size() - 400; i < b.size() - 300; ++i) b[i] ^= 0x55; }, true},
        {"solid sizes larger than the stream", Compression::Solid,
         [&](Bytes& b) { PutLe32(b, field(3, 0), 70001); }, false},
        {"solid sizes smaller than the stream", Compression::Solid,
         [&](Bytes& b) { PutLe32(b, field(3, 0), 69999); }, false},
        {"solid sizes past 32 bits", Compression::Solid,
         [&](Bytes& b) { PutLe32(b, field(0, 0), 0xFFFFFF00u); PutLe32(b, field(3, 0), 0x1000); }, false},
        {"solid stream damaged", Compression::Solid,
         [](Bytes& b) { b[b.size() - 50] ^= 0xFF; b[b.size() - 20] ^= 0xFF; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = Sample(c.compression);
        c.damage(bytes);
        KaArchiveManager archive;
        ASSERT_EQ(OpenBytes(archive, bytes), c.opens);
        if (!c.opens)
            continue;
        std::uint32_t size = 0;
        EXPECT_EQ(archive.ReadEntry(3, &size), nullptr);
        // Preloading covers the whole archive, so one bad entry makes it fail. Entry 0 must still
        // read afterwards, which shows that the failure does not spoil the archive.
        EXPECT_FALSE(archive.PreloadAll());
        MallocBlock first(archive.ReadEntry(0, &size));
        EXPECT_NE(first, nullptr) << "the undamaged entries still read";
    }
}

TEST(KaArchiveManagerTest, IndicesOutsideTheTableGiveNothing)
{
    KaArchiveManager archive;
    // A marker value that the failing calls must leave alone; it is checked once, after all of
    // them.
    std::uint32_t size = 1234;
    EXPECT_EQ(archive.ReadEntry(0, &size), nullptr) << "closed";
    EXPECT_EQ(archive.OpenEntry(0), nullptr);
    const Bytes bytes = Sample(Compression::Solid);
    ASSERT_TRUE(OpenBytes(archive, bytes));
    // Index 4 is the first one past the four entries. 0xFFFFFFFF is there for range checks that
    // add one to the index, since that sum wraps to 0 and would pass.
    for (const std::uint32_t index : {4u, 0xFFFFu, 0xFFFFFFFFu}) {
        EXPECT_EQ(archive.GetEntryData(index, &size), nullptr);
        EXPECT_EQ(archive.ReadEntry(index, &size), nullptr);
        EXPECT_EQ(archive.OpenEntry(index), nullptr);
        EXPECT_FALSE(ReadArchiveData(&archive, index));
    }
    EXPECT_EQ(size, 1234u);
    EXPECT_FALSE(Kavra::FileArchiver::ReadArchiveData(nullptr, 0)) << "no archive";
}

TEST(KaArchiveManagerTest, NamesAreFoundExactlyAndFirstWins)
{
    const Bytes bytes = kfapack::PackArchive(
        {{"same", {1}}, {"Other", {2}}, {"same", {3}}, {std::string(127, 'n'), {4}}},
        Options(Compression::Stored));
    KaArchiveManager archive;
    ASSERT_TRUE(OpenBytes(archive, bytes));
    ASSERT_TRUE(archive.PreloadAll());
    // Returns the single byte of the entry found, or -1 when there is no stream or nothing to
    // read. A byte is at most 255 and never negative, so -1 cannot be mistaken for data.
    auto readOne = [&](const std::string& name) -> int {
        auto stream = archive.findAndOpenEntry(name);
        std::uint8_t byte = 0;
        std::uint32_t got = 0;
        return stream && stream->Read(&byte, 1, &got) ? byte : -1;
    };
    EXPECT_EQ(readOne("same"), 1) << "duplicate names resolve to the lower index";
    EXPECT_EQ(readOne("Other"), 2);
    EXPECT_EQ(readOne("other"), -1) << "names are case-sensitive";
    EXPECT_EQ(readOne("sam"), -1);
    EXPECT_EQ(readOne("same2"), -1);
    EXPECT_EQ(readOne(std::string(127, 'n')), 4);
    // The name field holds 128 bytes including the closing zero, so 127 characters is the longest
    // name. A search for 128 must not match the entry whose 127 characters are all equal to its
    // start.
    EXPECT_EQ(readOne(std::string(128, 'n')), -1);

    KaArchiveManager unnamed;
    const Bytes plain = kfapack::PackArchive({{"same", {1}}}, Options(Compression::Stored, false));
    ASSERT_TRUE(OpenBytes(unnamed, plain));
    ASSERT_TRUE(unnamed.PreloadAll());
    // Without names in the table even a name that was given to the packer cannot be found, and the
    // empty name must not match either.
    EXPECT_EQ(unnamed.findAndOpenEntry("same"), nullptr);
    EXPECT_EQ(unnamed.findAndOpenEntry(""), nullptr);
}

TEST(KaArchiveManagerTest, NameWithoutItsZeroMatchesNothing)
{
    Bytes bytes = kfapack::PackArchive({{"abc", {1}}}, Options(Compression::Stored));
    // Fills the whole name field of record 0, bytes 24 to 151, so that no zero is left to end the
    // name. A search that compared without a limit would run on into the entry's data.
    std::fill_n(bytes.begin() + RecordField(0, 12, true), 128, 'a');
    KaArchiveManager archive;
    ASSERT_TRUE(OpenBytes(archive, bytes));
    ASSERT_TRUE(archive.PreloadAll());
    EXPECT_EQ(archive.findAndOpenEntry(std::string(128, 'a')), nullptr);
    EXPECT_EQ(archive.findAndOpenEntry(std::string(127, 'a')), nullptr);
}

TEST(KaArchiveManagerTest, EmptyStoredEntryHasNoBlock)
{
    TempFolder folder;
    // Differs from the 0x21 that Options carries; the archive still opens because it is not
    // scrambled.
    const std::uint8_t key = 0;
    KaArchiveManager archive;
    ASSERT_TRUE(archive.OpenFromFile(folder.Write("a.kfa", Sample(Compression::Stored)), &key));
    ASSERT_TRUE(archive.PreloadAll());
    // Starts at a value other than 0 to show that the call writes the size. For an empty entry the
    // block is null and the size becomes 0, whereas an index outside the table leaves the size
    // unchanged.
    std::uint32_t size = 99;
    EXPECT_EQ(archive.GetEntryData(1, &size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(archive.ReadEntry(1, &size), nullptr);
    // An empty entry still gets a stream, unlike a missing one; it is the first read that fails.
    auto stream = archive.OpenEntry(1);
    ASSERT_NE(stream, nullptr);
    std::uint8_t byte;
    EXPECT_FALSE(stream->Read(&byte, 1, &size));
}

TEST(KaArchiveManagerTest, EntryStreamStaysInsideItsEntry)
{
    TempFolder folder;
    const std::uint8_t key = 0x10;
    const auto entries = SampleEntries();
    KaArchiveManager archive;
    ASSERT_TRUE(archive.OpenFromFile(
        folder.Write("a.kfa", kfapack::PackArchive(entries, Options(Compression::Stored, true, true, key))), &key));
    auto stream = archive.OpenEntry(0);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetSize(), 300u);

    // Ten bytes before the end of the 300-byte entry, so a 64-byte read has to be cut to 10.
    // Without the cut it would go on into the data of the entries behind it.
    ASSERT_TRUE(stream->Seek(290));
    std::uint8_t buffer[64];
    std::uint32_t got = 0;
    ASSERT_TRUE(stream->Read(buffer, sizeof buffer, &got));
    EXPECT_EQ(got, 10u) << "only the entry's remaining bytes";
    EXPECT_EQ(Bytes(buffer, buffer + got), Bytes(entries[0].data.begin() + 290, entries[0].data.end()));
    EXPECT_FALSE(stream->Read(buffer, 1, &got)) << "at the entry's end";
    EXPECT_FALSE(stream->IsEOF()) << "the archive file goes on";

    // The end itself is a valid position and one past it is not. Tell then shows that the refused
    // seek to 301 left the position at 300, from where -300 leads back to 0 and both -1 and 301
    // fall outside.
    EXPECT_TRUE(stream->Seek(300));
    EXPECT_FALSE(stream->Seek(301));
    std::uint32_t position = 0;
    ASSERT_TRUE(stream->Tell(&position));
    EXPECT_EQ(position, 300u);
    EXPECT_TRUE(stream->SeekRelative(-300));
    EXPECT_FALSE(stream->SeekRelative(-1));
    EXPECT_FALSE(stream->SeekRelative(301));
    ASSERT_TRUE(stream->SeekBegin());
    ASSERT_TRUE(stream->Read(buffer, 4, &got));
    EXPECT_EQ(Bytes(buffer, buffer + 4), Bytes(entries[0].data.begin(), entries[0].data.begin() + 4));
    EXPECT_FALSE(stream->Open("first.bin"));
    std::vector<std::uint8_t> vector;
    EXPECT_FALSE(stream->ReadVector(vector, 0, &got)) << "not offered for entries";

    // IsEOF reports the end of the archive file rather than of the entry, so only an entry that
    // reaches the file's end can show it as true.
    auto last = archive.OpenEntry(3);
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(last->SeekEnd());
    EXPECT_TRUE(last->IsEOF()) << "the last entry ends with the file";
    last->Close();
    EXPECT_FALSE(last->IsOpen());
    EXPECT_EQ(last->GetSize(), 0u);
    EXPECT_FALSE(last->Read(buffer, 1, &got));
}

/// A stored archive (names, not scrambled) with filler bytes after every entry: the offsets
/// still say where each entry starts, but an entry no longer ends where the next begins.
Bytes WithFillerBetweenEntries(const std::vector<kfapack::PackEntry>& entries)
{
    const Bytes packed = kfapack::PackArchive(entries, Options(Compression::Stored));
    // The offset of the record after the last one, which is where the table ends: 12 + 4 * 140 =
    // 572 for the four samples.
    const std::size_t dataStart = RecordField(entries.size(), 0, true);
    Bytes filled(packed.begin(), packed.begin() + std::ptrdiff_t(dataStart));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The offset has to be taken before the data is appended. With the samples the entries
        // start at 572, 885, 899 and 915, because the filler runs to 13, 14, 15 and 16 bytes. The
        // sizes in the copied table stay as they were.
        PutLe32(filled, RecordField(i, 4, true), std::uint32_t(filled.size()));
        filled.insert(filled.end(), entries[i].data.begin(), entries[i].data.end());
        filled.insert(filled.end(), 13 + i, std::uint8_t(0xEE));
    }
    return filled;
}

TEST(KaArchiveManagerTest, EntryStreamsGiveExactlyTheirEntryWithFillerBetweenEntries)
{
    TempFolder folder;
    const auto entries = SampleEntries();
    const Bytes filled = WithFillerBetweenEntries(entries);
    const std::uint8_t key = 0x21;
    // Members of one declaration are destroyed from last to first, so nested goes before the
    // parent it reads from.
    KaArchiveManager file, parent, nested;
    ASSERT_TRUE(file.OpenFromFile(folder.Write("filled.kfa", filled), &key));
    ASSERT_TRUE(parent.OpenFromFile(
        folder.Write("parent.kfa", kfapack::PackArchive({{"inner", filled}}, Options(Compression::Stored))), &key));
    ASSERT_TRUE(nested.OpenFromArchive(&parent, "inner", &key));
    for (KaArchiveManager* archive : {&file, &nested}) {
        for (std::uint32_t i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE(testing::Message() << (archive == &file ? "file" : "nested") << ", entry " << i);
            auto stream = archive->OpenEntry(i);
            ASSERT_NE(stream, nullptr);
            Bytes read;
            std::uint8_t buffer[4096];
            std::uint32_t got = 0;
            while (stream->Read(buffer, sizeof buffer, &got) && got > 0)
                read.insert(read.end(), buffer, buffer + got);
            // Filler bytes in the result would mean that the stream took its end from the next
            // entry's offset instead of from the record's own size.
            EXPECT_EQ(read, entries[i].data);
            std::uint32_t size = 0;
            MallocBlock whole(archive->ReadEntry(i, &size));
            EXPECT_EQ(whole ? Bytes(whole.get(), whole.get() + size) : Bytes{}, entries[i].data);
        }
    }
}

// Builds from the inside out: the compressed pack goes into a stored bank, which goes into a
// stored data file, each scrambled with its own key. Opening goes the other way, from the file
// inwards, and reading a chunk passes through all three layers.
TEST(KaArchiveManagerTest, ArchivesNestTwoLevelsWithTheirOwnKeys)
{
    TempFolder folder;
    const std::uint8_t dataKey = 0x01, bankKey = 0x02, packKey = 0x03;
    const Bytes pack = kfapack::PackArchive({{"chunk0", Pattern(5000, 5)}, {"chunk1", Pattern(10, 6)}},
                                            Options(Compression::CompressedEach, false, true, packKey));
    const Bytes bank = kfapack::PackArchive({{"pack.spk", pack}, {"pic", Pattern(64, 7)}},
                                            Options(Compression::Stored, true, true, bankKey));
    const Bytes data = kfapack::PackArchive({{"bank.cat", bank}}, Options(Compression::Stored, true, true, dataKey));

    KaArchiveManager dataFile, bankArchive, packArchive;
    ASSERT_TRUE(dataFile.OpenFromFile(folder.Write("m.dat", data), &dataKey));
    ASSERT_TRUE(bankArchive.OpenFromArchive(&dataFile, "bank.cat", &bankKey));
    ASSERT_TRUE(packArchive.OpenFromArchive(&bankArchive, "pack.spk", &packKey));
    EXPECT_EQ(packArchive.GetName(), "pack.spk");
    EXPECT_EQ(packArchive.GetSourceKind(), KaArchiveManager::SourceKind::Parent);
    std::uint32_t size = 0;
    MallocBlock chunk(packArchive.ReadEntry(0, &size));
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(Bytes(chunk.get(), chunk.get() + size), Pattern(5000, 5));

    KaArchiveManager wrongKey;
    const std::uint8_t otherKey = 0x04;
    // The test accepts two outcomes for a wrong key: the open fails, or it succeeds but the names
    // cannot be found.
    ASSERT_TRUE(wrongKey.OpenFromArchive(&dataFile, "bank.cat", &otherKey) == false ||
                wrongKey.findAndOpenEntry("pack.spk") == nullptr)
        << "the key byte matters";

    EXPECT_FALSE(bankArchive.OpenFromArchive(&dataFile, "bank.cat", &bankKey)) << "already open";
    KaArchiveManager orphan;
    EXPECT_FALSE(orphan.OpenFromArchive(nullptr, "bank.cat", &bankKey));
    EXPECT_FALSE(orphan.OpenFromArchive(&dataFile, "missing.cat", &bankKey));
    // Closes the child first, since its reads go through the bank archive.
    packArchive.Close();
    bankArchive.Close();
}

TEST(KaArchiveManagerTest, MemoryArchiveStreamsOnlyPreloadedEntries)
{
    const Bytes bytes = Sample(Compression::Stored);
    KaArchiveManager archive;
    ASSERT_TRUE(OpenBytes(archive, bytes));
    // Opening from memory makes no entry available by itself here; both the stream and the block
    // stay null until PreloadAll has run.
    EXPECT_EQ(archive.OpenEntry(0), nullptr) << "nothing preloaded yet";
    std::uint32_t size = 0;
    EXPECT_EQ(archive.ReadEntry(0, &size), nullptr);
    ASSERT_TRUE(archive.PreloadAll());
    EXPECT_NE(archive.OpenEntry(0), nullptr);
}

TEST(KaArchiveManagerTest, DataArchiveOpensSubArchivesByName)
{
    TempFolder folder;
    const std::uint8_t key = Kavra::FileArchiver::kArchiveKeyByte;
    const Bytes sub = kfapack::PackArchive({{"x", {7, 8, 9}}}, Options(Compression::Solid, false, true, key));
    const Bytes data = kfapack::PackArchive({{"help.spk", sub}}, Options(Compression::Stored));
    // One shared object that OpenSubArchive searches without being handed it. It must be closed at
    // the end, because an open archive refuses to be opened again and a later test in the same
    // process would find it in use.
    KaArchiveManager& dataArchive = Kavra::FileArchiver::GetDataArchive();
    ASSERT_TRUE(dataArchive.OpenFromFile(folder.Write("data.dat", data), &key));
    EXPECT_FALSE(dataArchive.OpenFromFile(folder.Write("data2.dat", data), &key)) << "already open";

    KaArchiveManager* help = Kavra::FileArchiver::OpenSubArchive("help.spk", &key);
    ASSERT_NE(help, nullptr);
    const auto entry = ReadArchiveData(help, 0);
    ASSERT_TRUE(entry) << "a solid archive's data is lent";
    // Lent data belongs to the sub-archive, so it has to be compared before ReleaseArchive. The
    // entry goes out of scope after that but has nothing to free.
    EXPECT_FALSE(entry.IsOwned());
    EXPECT_EQ(Bytes(entry.Data(), entry.Data() + entry.Size()), (Bytes{7, 8, 9}));
    Kavra::FileArchiver::ReleaseArchive(help);
    EXPECT_EQ(Kavra::FileArchiver::OpenSubArchive("nothing.spk", &key), nullptr);
    dataArchive.Close();
    EXPECT_EQ(Kavra::FileArchiver::OpenSubArchive("help.spk", &key), nullptr) << "data archive closed";
}

// The same function scrambles and restores, so it must be its own inverse for every byte value.
// Key 0x00 has to change the bytes too, which a plain XOR with the key would not do.
TEST(KaArchiveManagerTest, ScramblingTwiceRestoresEveryByte)
{
    Bytes bytes(256);
    for (int i = 0; i < 256; ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    const Bytes original = bytes;
    for (const std::uint8_t key : {0x00, 0x5A, 0xFF}) {
        EXPECT_EQ(Kavra::FileArchiver::descrambleArchiveBytes(bytes.data(), 256, key), 256u);
        EXPECT_NE(bytes, original);
        Kavra::FileArchiver::descrambleArchiveBytes(bytes.data(), 256, key);
        EXPECT_EQ(bytes, original);
    }
}

} // namespace
