// The "adventure.cat" the build packs into the data file holds a picture for every entry the
// story layer can ask for, of the size its users assume.

#include "adventure/AdvTextureStreamer.h"
#include "adventure/PortraitDefinitions.h"

#include "engine/file_archiver/KaArchiveManager.h"
#include "platform/picture/PictureCodec.h"

#include <gtest/gtest.h>

#include <cstring>

#include <filesystem>

namespace {

using Kavra::FileArchiver::KaArchiveManager;

struct Size {
    int width = 0, height = 0;
};

class AdventureContentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() /
                          Kavra::FileArchiver::kDataArchiveName;
        ASSERT_TRUE(data.OpenFromFile(path.string(), &Kavra::FileArchiver::kArchiveKeyByte));
        ASSERT_TRUE(pictures.OpenFromArchive(&data, AdvTextureStreamer::kArchiveName,
                                             &Kavra::FileArchiver::kArchiveKeyByte));
        ASSERT_TRUE(pictures.PreloadAll());
    }

    /// The picture's own size; 0 x 0 when the entry is no picture the game can read.
    Size SizeOf(int entry)
    {
        std::uint32_t size = 0;
        const std::uint8_t* bytes = pictures.GetEntryData(entry, &size);
        // The decoder pads to power-of-two sides; the PNG header holds the picture's own.
        if (!bytes || size < 24 || !platform::picture::DecodePicture(bytes, size) ||
            std::memcmp(bytes, "\x89PNG", 4) != 0)
            return {};
        const auto bigEndian = [&](std::size_t at) {
            return int(bytes[at]) << 24 | int(bytes[at + 1]) << 16 | int(bytes[at + 2]) << 8 | int(bytes[at + 3]);
        };
        return Size{bigEndian(16), bigEndian(20)};
    }

    KaArchiveManager data;
    KaArchiveManager pictures;
};

TEST_F(AdventureContentTest, EveryEntryIsAPictureOfTheSizeItsUsersAssume)
{
    ASSERT_EQ(pictures.GetEntryCount(), AdvTextureStreamer::kSlotCount);
    for (int entry = 0; entry < 30; ++entry) {
        const Size size = SizeOf(entry);
        EXPECT_EQ(size.width, 1440) << entry;
        EXPECT_EQ(size.height, 810) << entry;
    }
    for (int entry = 30; entry < 136; ++entry)
        EXPECT_GT(SizeOf(entry).width, 0) << entry;
    for (int entry = 136; entry < 166; ++entry) {
        // Stretched whole over the screen: no padding may enter the texture.
        const Size size = SizeOf(entry);
        EXPECT_EQ(size.width & (size.width - 1), 0) << entry;
        EXPECT_EQ(size.height & (size.height - 1), 0) << entry;
        EXPECT_GT(size.width, 0) << entry;
    }
    EXPECT_EQ(SizeOf(30 + 9).width, 256); // a strip of four 64 x 64 cells
    EXPECT_EQ(SizeOf(30 + 9).height, 64);

    for (int c = 0; c < PortraitDefinitions::kCharacterCount; ++c) {
        const PortraitCharacterDefinition* character = PortraitDefinitions::Of(c);
        for (int p = 0; p < character->poseCount; ++p) {
            const PortraitPoseDefinition& pose = character->poses[p];
            const Size body = SizeOf(pose.bodyEntry);
            EXPECT_EQ(body.width, pose.width) << c << "/" << p;
            EXPECT_EQ(body.height, pose.height) << c << "/" << p;
            const Size sheet = SizeOf(pose.faces[0][0].entry);
            for (int g = 0; g < PortraitPoseDefinition::kFaceGroups; ++g)
                for (int i = 0; i < pose.faceCounts[g]; ++i) {
                    EXPECT_LE(pose.faces[g][i].rect[2], sheet.width);
                    EXPECT_LE(pose.faces[g][i].rect[3], sheet.height);
                }
        }
    }
}

} // namespace
