// The common bank: every icon frame lies where the game cuts it and moves from frame to frame,
// the tool draws the same bytes on every run, and the built data file holds the icon textures.

#include "dungeoncommon/DungeonCommon.h"

#include "engine/file_archiver/KaArchiveManager.h"
#include "dungeon/FloorAnnounceSprites.h"
#include "game/actors/Condition.h"
#include "game/actors/ConditionKindFlags.h"
#include "platform/picture/PngReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>

namespace {

using dungeoncommon::IconStrip;

std::vector<IconStrip> GameIconRows()
{
    std::vector<IconStrip> icons;
    for (const ConditionIconRow& row : ConditionIconRows)
        icons.push_back({row.u, row.v, row.w, row.h, row.frames, row.texture});
    return icons;
}

struct Box {
    int left, top, width, height;
};

/// The share of the box's pixels that are not transparent.
double Covered(const std::vector<std::uint8_t>& rgba, int stride, const Box& box)
{
    int covered = 0;
    for (int y = box.top; y < box.top + box.height; ++y)
        for (int x = box.left; x < box.left + box.width; ++x)
            covered += rgba[(std::size_t(y) * std::size_t(stride) + std::size_t(x)) * 4 + 3] != 0;
    return double(covered) / double(box.width * box.height);
}

bool SameBox(const advpictures::Canvas& canvas, const Box& a, const Box& b)
{
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const auto p = canvas.At(a.left + x, a.top + y), q = canvas.At(b.left + x, b.top + y);
            if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a)
                return false;
        }
    return true;
}

std::vector<std::uint8_t> Rgba(const advpictures::Canvas& canvas)
{
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const auto c = canvas.At(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    return rgba;
}

TEST(DungeonCommon, EveryIconFrameIsDrawnWhereTheGameCutsItAndMoves)
{
    const std::vector<IconStrip> icons = GameIconRows();
    for (std::int32_t slot : {5, 6, 7}) {
        const advpictures::Canvas canvas = dungeoncommon::DrawInterfaceTexture(slot, icons);
        const auto rgba = Rgba(canvas);
        for (std::size_t row = 0; row < icons.size(); ++row) {
            const IconStrip& strip = icons[row];
            if (strip.texture != slot)
                continue;
            for (int frame = 0; frame < strip.frames; ++frame) {
                const Box box{strip.u + strip.w * frame, strip.v, strip.w, strip.h};
                EXPECT_GT(Covered(rgba, canvas.Width(), box), 0.25) << "row " << row << " frame " << frame;
                // The frame's border stays clear: the drawer samples right up to the frame's edge.
                EXPECT_EQ(Covered(rgba, canvas.Width(), {box.left, box.top, box.width, 1}), 0.0) << "row " << row;
                EXPECT_EQ(Covered(rgba, canvas.Width(), {box.left, box.top, 1, box.height}), 0.0) << "row " << row;
                const Box next{strip.u + strip.w * ((frame + 1) % strip.frames), strip.v, strip.w, strip.h};
                EXPECT_FALSE(SameBox(canvas, box, next)) << "row " << row << " frame " << frame;
            }
        }
    }
}

// The interface pictures of the other textures lie where the game's tables cut them (texture 0
// and the glint: InterfaceAtlasTest).
TEST(DungeonCommon, InterfacePicturesFillTheRectanglesTheGameReads)
{
    // The darkness edge: clear over the lit centre, at the fills' 0.667 on its outer border.
    const auto dark = dungeoncommon::DrawInterfaceTexture(4, {});
    EXPECT_EQ(dark.At(256, 256).a, 0);
    EXPECT_EQ(dark.At(207, 256).a, 0);
    EXPECT_EQ(dark.At(0, 256).a, 170);
    EXPECT_EQ(dark.At(511, 511).a, 170);
    EXPECT_LT(dark.At(100, 256).a, dark.At(50, 256).a);

    // The minimap atlas: room tiles opaque, corridor tiles inset, markers round.
    const auto atlas = dungeoncommon::DrawInterfaceTexture(3, {});
    EXPECT_NE(atlas.At(5, 5).a, 0);
    EXPECT_EQ(atlas.At(20, 20).a, 0); // corridor tile 15 keeps its corner clear
    EXPECT_NE(atlas.At(35, 45).a, 0); // marker 33 (enemy)

    // Every banner sprite of either texture holds a picture.
    const std::vector<std::uint8_t> banner[2] = {Rgba(dungeoncommon::DrawInterfaceTexture(9, {})),
                                                 Rgba(dungeoncommon::DrawInterfaceTexture(10, {}))};
    for (std::int32_t id = 0; id <= FloorAnnounceSprites::kLastDungeonName; ++id) {
        FloorAnnounceSprite s;
        ASSERT_TRUE(FloorAnnounceSprites::Find(id, s));
        EXPECT_GT(Covered(banner[s.texture - 9], 1024, {s.left, s.top, s.right - s.left, s.bottom - s.top}), 0.08)
            << "sprite " << id;
    }
    // The dungeon plates are drawn from y 685: their last five rows would fall below the screen.
    for (std::int32_t id = FloorAnnounceSprites::kFirstDungeonName; id <= FloorAnnounceSprites::kLastDungeonName; ++id) {
        FloorAnnounceSprite s;
        ASSERT_TRUE(FloorAnnounceSprites::Find(id, s));
        EXPECT_EQ(Covered(banner[s.texture - 9], 1024, {s.left, s.top + 35, s.right - s.left, s.bottom - s.top - 35}), 0.0)
            << "dungeon plate " << id;
    }
}

TEST(DungeonCommon, RefusesSlotsAndRowsThatDoNotFit)
{
    std::vector<IconStrip> icons = GameIconRows();
    EXPECT_THROW(dungeoncommon::DrawInterfaceTexture(11, icons), std::invalid_argument);
    EXPECT_THROW(dungeoncommon::DrawInterfaceTexture(-1, icons), std::invalid_argument);
    icons[23].v = 100; // 64 high from 100 leaves the 128-high texture 7
    EXPECT_THROW(dungeoncommon::DrawInterfaceTexture(7, icons), std::invalid_argument);
    icons = GameIconRows();
    icons.push_back(icons[0]);
    EXPECT_THROW(dungeoncommon::DrawInterfaceTexture(5, icons), std::invalid_argument);
}

TEST(DungeonCommon, TheBankIsTheSameOnEveryRun)
{
    const auto first = dungeoncommon::BuildCommonBank(GameIconRows(), {});
    EXPECT_EQ(first, dungeoncommon::BuildCommonBank(GameIconRows(), {}));
}

// The data file built beside the test programs from content/, read as the game reads it.
TEST(DungeonCommon, TheDataFileHoldsTheIconTexturesInEntryZero)
{
    namespace FA = Kavra::FileArchiver;
    const auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "morvandel4.dat";
    FA::KaArchiveManager data;
    ASSERT_TRUE(data.OpenFromFile(path.string(), &FA::kArchiveKeyByte)) << path;
    FA::KaArchiveManager bank;
    ASSERT_TRUE(bank.OpenFromArchive(&data, "dungeon_common.cat", &FA::kArchiveKeyByte));
    ASSERT_TRUE(bank.PreloadAll());
    const auto set = FA::ReadArchiveData(&bank, 0);
    ASSERT_TRUE(set);
    FA::KaArchiveManager textures;
    ASSERT_TRUE(textures.OpenFromMemory(set.Data(), set.Size(), &FA::kArchiveKeyByte));
    ASSERT_TRUE(textures.PreloadAll());
    EXPECT_EQ(textures.GetEntryCount(), static_cast<std::uint32_t>(dungeoncommon::kInterfaceTextureCount));

    const struct {
        std::int32_t slot;
        std::uint32_t width, height;
    } expected[] = {{5, 1024, 1024}, {6, 1024, 1024}, {7, 512, 128}};
    std::optional<platform::picture::Picture> sleepSheet;
    for (const auto& texture : expected) {
        const auto file = FA::ReadArchiveData(&textures, static_cast<std::uint32_t>(texture.slot));
        ASSERT_TRUE(file) << texture.slot;
        auto picture = platform::picture::ReadPng(file.Data(), file.Size());
        ASSERT_TRUE(picture) << texture.slot;
        EXPECT_EQ(picture->width, texture.width) << texture.slot;
        EXPECT_EQ(picture->height, texture.height) << texture.slot;
        if (texture.slot == 6)
            sleepSheet = std::move(picture);
    }
    // The sleep icon at 0.3 s shows its third frame: texture 6 from (150, 256), 75 x 100.
    ASSERT_TRUE(sleepSheet);
    EXPECT_GT(Covered(sleepSheet->rgba, 1024, {150, 256, 75, 100}), 0.25);
}

} // namespace
