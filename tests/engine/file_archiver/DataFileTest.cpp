// The data file the build packs beside the executables opens as the game opens it, and every
// entry and every entry of every sub-archive in it reads.

#include "ArchiveFixtures.h"

#include "engine/file_archiver/KaArchiveManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>

namespace {

using namespace archive_fixtures;
using Kavra::FileArchiver::KaArchiveManager;


TEST(DataFileTest, EveryEntryOfTheBuiltDataFileReads)
{
    const auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() /
                      Kavra::FileArchiver::kDataArchiveName;
    ASSERT_TRUE(std::filesystem::exists(path)) << path << " is made by the build (target kavra_content)";
    const std::uint8_t key = Kavra::FileArchiver::kArchiveKeyByte;
    KaArchiveManager data;
    ASSERT_TRUE(data.OpenFromFile(path.string(), &key));
    EXPECT_TRUE(data.HasNames());
    EXPECT_FALSE(data.IsSolid() || data.IsCompressedEach()) << "the game streams from the data file";

    const Bytes whole = kfapack::ReadFileBytes(path.string());
    std::set<std::string> seen;
    for (std::uint32_t i = 0; i < data.GetEntryCount(); ++i) {
        // The names sit in the table right after each record.
        const char* name = reinterpret_cast<const char*>(whole.data()) + RecordField(i, 12, true);
        SCOPED_TRACE(name);
        EXPECT_TRUE(seen.insert(name).second) << "entry names are unique";
        std::uint32_t size = 0;
        MallocBlock block(data.ReadEntry(i, &size));
        ASSERT_TRUE(block || size == 0);
        if (size < 4 || std::memcmp(block.get(), "KFA0", 4) != 0)
            continue;
        KaArchiveManager sub;
        ASSERT_TRUE(sub.OpenFromArchive(&data, name, &key));
        if (!sub.IsCompressedEach()) {
            ASSERT_TRUE(sub.PreloadAll());
        }
        for (std::uint32_t j = 0; j < sub.GetEntryCount(); ++j) {
            std::uint32_t subSize = 0;
            MallocBlock subBlock(sub.ReadEntry(j, &subSize));
            EXPECT_TRUE(subBlock || subSize == 0) << "entry " << j;
        }
    }
}

} // namespace
