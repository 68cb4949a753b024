// The zone and result pictures: sizes, the autotile pieces where the layer cuts them, the
// result parts where the screen reads them, and the banks in the built data file.

#include "dungeonpictures/ResultPictures.h"
#include "dungeonpictures/ZonePictures.h"

#include "dungeon/ResultPanelParts.h"
#include "engine/file_archiver/KaArchiveManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {

using advpictures::Canvas;

/// The share of the rectangle's pixels that are not transparent.
double Covered(const Canvas& canvas, int left, int top, int right, int bottom)
{
    int covered = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            covered += canvas.At(x, y).a != 0;
    return double(covered) / double((right - left) * (bottom - top));
}

bool Same(advpictures::Colour a, advpictures::Colour b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST(ZonePictures, AutotilesFillEveryPieceAndShowTheirOpenSides)
{
    for (std::int32_t texture : {0, 1, 3}) {
        const Canvas canvas = dungeonpictures::DrawZoneTexture(5, 1, texture);
        ASSERT_EQ(canvas.Width(), 512);
        ASSERT_EQ(canvas.Height(), 512);
        EXPECT_EQ(Covered(canvas, 0, 0, 512, 256), 1.0) << texture;
        // The layer draws a wall from one of the rows 0, 256 and 384: each holds the pieces.
        if (texture != 0) {
            EXPECT_EQ(Covered(canvas, 0, 256, 512, 512), 1.0) << texture;
        }
    }
    const Canvas walls = dungeonpictures::DrawZoneTexture(5, 1, 1);
    // Piece 0 (outer corner) has a rim on its top and left; piece 3 (inside) has none.
    EXPECT_FALSE(Same(walls.At(2, 16), walls.At(3 * 64 + 2, 16)));
    EXPECT_FALSE(Same(walls.At(32, 2), walls.At(3 * 64 + 32, 2)));
    // Floor variant 1 carries a mark that variant 0 lacks.
    EXPECT_FALSE(Same(walls.At(128 + 34, 128 + 90), walls.At(34, 128 + 90)));
    const Canvas fixed = dungeonpictures::DrawZoneTexture(5, 1, 2);
    EXPECT_EQ(fixed.Width(), 1024);
    EXPECT_EQ(fixed.Height(), 512);
    // Dungeons differ in colour.
    EXPECT_FALSE(Same(walls.At(3 * 64 + 32, 16), dungeonpictures::DrawZoneTexture(6, 1, 1).At(3 * 64 + 32, 16)));
}

TEST(ZonePictures, RefusesUnknownTextures)
{
    EXPECT_THROW(dungeonpictures::DrawZoneTexture(12, 0, 0), std::invalid_argument);
    EXPECT_THROW(dungeonpictures::DrawZoneTexture(0, dungeonpictures::kZonesPerBank, 0), std::invalid_argument);
    EXPECT_THROW(dungeonpictures::DrawZoneTexture(0, 0, 4), std::invalid_argument);
    EXPECT_THROW(dungeonpictures::DrawEndingPicture(4), std::invalid_argument);
}

TEST(ResultPictures, EveryPartAndAbilityIconHoldsAPicture)
{
    const Canvas panel = dungeonpictures::DrawResultPanel();
    for (std::int32_t part : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 45, 46, 47}) {
        ResultPanelPart r{};
        ASSERT_TRUE(ResultPanelParts::Find(part, r)) << part;
        EXPECT_GT(Covered(panel, int(r.left), int(r.top), int(r.right), int(r.bottom)), 0.05) << "part " << part;
    }
    for (std::int32_t ability = 0; ability < ResultPanelParts::kAbilityIcons; ability += 37) {
        ResultPanelPart r{};
        ASSERT_TRUE(ResultPanelParts::AbilityIcon(ability, r));
        EXPECT_GT(Covered(panel, int(r.left), int(r.top), int(r.right), int(r.bottom)), 0.8) << ability;
    }
}

// The data file built beside the test programs from content/, read as the game reads it.
TEST(DungeonPictures, TheDataFileHoldsTheZoneAndResultBanks)
{
    namespace FA = Kavra::FileArchiver;
    const auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "morvandel4.dat";
    FA::KaArchiveManager data;
    ASSERT_TRUE(data.OpenFromFile(path.string(), &FA::kArchiveKeyByte)) << path;
    for (const char* name : {"dungeon00.cat", "dungeon11.cat"}) {
        FA::KaArchiveManager bank;
        ASSERT_TRUE(bank.OpenFromArchive(&data, name, &FA::kArchiveKeyByte)) << name;
        ASSERT_TRUE(bank.PreloadAll());
        EXPECT_EQ(bank.GetEntryCount(), std::uint32_t(dungeonpictures::kZonesPerBank));
        const auto zone = FA::ReadArchiveData(&bank, 0);
        ASSERT_TRUE(zone);
        FA::KaArchiveManager textures;
        ASSERT_TRUE(textures.OpenFromMemory(zone.Data(), zone.Size(), &FA::kArchiveKeyByte));
        EXPECT_EQ(textures.GetEntryCount(), std::uint32_t(dungeonpictures::kZoneTextures));
    }
    for (const auto& [name, entries] : {std::pair{"result.cat", 1u}, std::pair{"resultimage.cat", 4u}}) {
        FA::KaArchiveManager bank;
        ASSERT_TRUE(bank.OpenFromArchive(&data, name, &FA::kArchiveKeyByte)) << name;
        EXPECT_EQ(bank.GetEntryCount(), entries) << name;
    }
}

} // namespace
