// Every flag combination written by the packer reads back from a file, from memory and from an
// entry of a stored parent archive.

#include "ArchiveFixtures.h"

#include "engine/file_archiver/KaArchiveManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

namespace {

using namespace archive_fixtures;
using Kavra::FileArchiver::KaArchiveManager;
using Kavra::FileArchiver::KaFileStream;
using kfapack::Compression;
using Source = KaArchiveManager::SourceKind;

// Asks for 4096 bytes even when less room is left in the buffer, so it relies on the stream giving
// no more than the rest of its entry: after 17 full reads of the 70000-byte entry, 368 bytes
// remain. A failed read ends the loop, and the result is cut to what arrived.
Bytes ReadWholeStream(KaFileStream& stream)
{
    Bytes bytes(stream.GetSize());
    std::uint32_t done = 0;
    while (done < bytes.size()) {
        std::uint32_t got = 0;
        if (!stream.Read(bytes.data() + done, 4096, &got))
            break;
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

// Turns a null block into an empty vector, so empty entries compare equal to their source data
// without a special case.
Bytes BlockBytes(const std::uint8_t* block, std::uint32_t size)
{
    return block ? Bytes(block, block + size) : Bytes{};
}

using Combination = std::tuple<Compression, bool /*names*/, bool /*scrambled*/, Source>;

class KaArchiveRoundTripTest : public ::testing::TestWithParam<Combination> {
protected:
    /// Opens the packed archive from the case's source; the parent case nests it in a stored
    /// data file that is itself scrambled with another key when the case scrambles.
    bool Open(const Bytes& packed, std::uint8_t key)
    {
        const auto [compression, names, scrambled, source] = GetParam();
        switch (source) {
        case Source::File:
            return archive_.OpenFromFile(folder_.Write("archive.kfa", packed), &key);
        case Source::Memory:
            // The copy in the fixture keeps the memory valid for as long as archive_ lives.
            // Preloading belongs to the open here because a memory archive streams nothing before
            // it.
            packed_ = packed;
            return archive_.OpenFromMemory(packed_.data(), static_cast<std::uint32_t>(packed_.size()), &key) &&
                   archive_.PreloadAll();
        case Source::Parent: {
            const std::uint8_t parentKey = 0x77;
            // The 33-byte entry in front moves the nested archive away from the start of the data,
            // to 12 + 2 * 140 + 33 = 325, so a read that forgot to add the parent's offset would
            // fail.
            const Bytes data = kfapack::PackArchive({{"readme.txt", Pattern(33, 9)}, {"sub.kfa", packed}},
                                                    Options(Compression::Stored, true, scrambled, parentKey));
            return parent_.OpenFromFile(folder_.Write("data.dat", data), &parentKey) &&
                   archive_.OpenFromArchive(&parent_, "sub.kfa", &key);
        }
        }
        return false;
    }

    // Destruction runs from the bottom up, so the folder is removed only after both archives are
    // gone, and packed_ outlives the archive opened on it.
    TempFolder folder_;
    Bytes packed_;
    KaArchiveManager parent_;
    KaArchiveManager archive_; // destroyed before its parent
};

// Reads each entry in three ways: as a block, as a stream where the source allows it, and through
// ReadArchiveData. The order matters, because the preload before the last step would hide a stream
// that works only on preloaded data.
TEST_P(KaArchiveRoundTripTest, EveryEntryReadsBack)
{
    const auto [compression, names, scrambled, source] = GetParam();
    const std::uint8_t key = 0x3E;
    const auto entries = SampleEntries();
    ASSERT_TRUE(Open(kfapack::PackArchive(entries, Options(compression, names, scrambled, key)), key));
    ASSERT_EQ(archive_.GetEntryCount(), entries.size());

    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].name);
        std::uint32_t size = 0;
        MallocBlock block(archive_.ReadEntry(i, &size));
        EXPECT_EQ(BlockBytes(block.get(), size), entries[i].data);
        EXPECT_EQ(block == nullptr, entries[i].data.empty()) << "a size-0 entry has nothing to read";
    }

    // Entry streams hand out plain stored bytes; compressed entries stream once preloaded.
    const bool streamsData = compression != Compression::CompressedEach || source == Source::Memory;
    if (streamsData) {
        for (std::uint32_t i = 0; i < entries.size(); ++i) {
            auto stream = archive_.OpenEntry(i);
            ASSERT_NE(stream, nullptr);
            EXPECT_EQ(ReadWholeStream(*stream), entries[i].data) << entries[i].name;
        }
    }
    auto byName = archive_.findAndOpenEntry("large.bin");
    // The lookup by name depends only on the names flag. The contents are compared just when the
    // stream delivers plain data.
    EXPECT_EQ(byName != nullptr, names);
    if (byName && streamsData) {
        EXPECT_EQ(ReadWholeStream(*byName), entries[3].data);
    }

    // For memory archives this is a second preload, which must succeed as well. Archives
    // compressed entry by entry are left as they are, since ReadArchiveData is expected to return
    // an owned copy for them.
    if (compression != Compression::CompressedEach) {
        ASSERT_TRUE(archive_.PreloadAll());
    }
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        const auto data = ReadArchiveData(&archive_, i);
        EXPECT_EQ(BlockBytes(data.Data(), data.Size()), entries[i].data) << entries[i].name;
        EXPECT_EQ(data.IsOwned(), archive_.IsCompressedEach()) << "only entries read one by one are copies";
    }
}

// Gives names such as SolidNamesPlainParent, using only letters as GoogleTest requires letters,
// digits or underscores. The two arrays are indexed by the enum values, so they must follow the
// order of the enumerators.
std::string CombinationName(const ::testing::TestParamInfo<Combination>& info)
{
    static const char* const kCompression[] = {"Stored", "Each", "Solid"};
    static const char* const kSource[] = {"File", "Memory", "Parent"};
    const auto [compression, names, scrambled, source] = info.param;
    return std::string(kCompression[int(compression)]) + (names ? "Names" : "NoNames") +
           (scrambled ? "Scrambled" : "Plain") + kSource[int(source)];
}

TEST(KaArchivePackTest, EntriesMadeOneAtATimePackTheSameArchive)
{
    const auto entries = SampleEntries();
    for (const Compression compression : {Compression::Stored, Compression::CompressedEach, Compression::Solid})
        for (const bool scrambled : {false, true}) {
            const auto options = Options(compression, true, scrambled, 0x3E);
            // Records the index of each request, so that an entry asked for twice, skipped or
            // taken out of order shows up even when the archive bytes are right.
            std::vector<std::size_t> asked;
            const Bytes made = kfapack::PackArchive(
                entries.size(),
                [&](std::size_t i) {
                    asked.push_back(i);
                    return entries[i];
                },
                options);
            EXPECT_EQ(made, kfapack::PackArchive(entries, options)) << int(compression) << scrambled;
            EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1, 2, 3})) << "each entry made once, in order";
        }
}

// Runs 3 * 2 * 2 * 3 = 36 combinations.
INSTANTIATE_TEST_SUITE_P(Flags, KaArchiveRoundTripTest,
                         ::testing::Combine(::testing::Values(Compression::Stored, Compression::CompressedEach,
                                                              Compression::Solid),
                                            ::testing::Bool(), ::testing::Bool(),
                                            ::testing::Values(Source::File, Source::Memory, Source::Parent)),
                         CombinationName);

} // namespace
