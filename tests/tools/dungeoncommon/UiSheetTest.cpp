// The UI sheet: every rectangle the menus and the head-up display cut holds a picture, the
// digits are drawn in their cells, the arrow points right, and the data file holds both in
// entry 1 of the common bank.

#include "dungeoncommon/UiSheet.h"

#include "engine/file_archiver/KaArchiveManager.h"
#include "platform/picture/PngReader.h"
#include "ui/HeadupDisplayParts.h"
#include "ui/ItemPanelParts.h"
#include "ui/MenuDrawing.h"
#include "ui/menus/InventoryCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

/// The pixels of the rectangle that are not transparent.
int Inked(const advpictures::Canvas& canvas, const KaRectF& r)
{
    int inked = 0;
    for (int y = int(std::min(r.top, r.bottom)); y < int(std::max(r.top, r.bottom)); ++y)
        for (int x = int(std::min(r.left, r.right)); x < int(std::max(r.left, r.right)); ++x)
            inked += canvas.At(x, y).a != 0;
    return inked;
}

TEST(UiSheet, EveryNamedRectangleHoldsAPicture)
{
    advpictures::Canvas sheet(dungeoncommon::kUiSheetSize, dungeoncommon::kUiSheetSize);
    dungeoncommon::PaintUiSheet(sheet);
    std::vector<KaRectF> rects;
    for (const auto* set : {&MenuSheet::WindowBack, &MenuSheet::Row})
        rects.insert(rects.end(), set->begin(), set->end());
    rects.insert(rects.end(), MenuSheet::ButtonIcons.begin(), MenuSheet::ButtonIcons.end());
    for (const PlacedSprite* part : {&HudParts::PanelBack, &HudParts::ExperienceBar, &HudParts::HitPointBar,
                                     &HudParts::SatietyBar, &HudParts::ExperienceLabel, &HudParts::LevelLabel,
                                     &HudParts::BarragePlate, &HudParts::DashMark, &HudParts::TacticBar})
        rects.push_back(part->source);
    rects.insert(rects.end(), HudParts::Faces.begin(), HudParts::Faces.end());
    rects.insert(rects.end(), HudParts::BarrageIcons.begin(), HudParts::BarrageIcons.end());
    for (const PlacedSprite& part : HudParts::Fixed)
        rects.push_back(part.source);
    for (const auto& row : HudParts::TacticButtons)
        for (const PlacedSprite& part : row)
            rects.push_back(part.source);
    for (const KaRectF& r : {ItemParts::kFrozenIcon, ItemParts::kPartnerAmuletIcon, ItemParts::kCursedMark,
                             ItemParts::kGrownMark, ItemParts::kNameBar, ItemParts::kYesMark, ItemParts::kNoMark})
        rects.push_back(r);
    for (const KaRectF& r : ItemParts::kCategoryIcons)
        rects.push_back(r);
    rects.insert(rects.end(), InventoryCommands::kCommandPictures.begin(), InventoryCommands::kCommandPictures.end());
    for (const KaRectF& r : rects) {
        const int area = int((r.right - r.left) * (r.bottom - r.top));
        EXPECT_GT(Inked(sheet, r), area / 2) << r.left << "," << r.top;
    }
    // The frame set keeps its centre clear for the back set under it.
    EXPECT_EQ(Inked(sheet, MenuSheet::WindowFrame[4]), 0);
    EXPECT_GT(Inked(sheet, MenuSheet::WindowFrame[0]), 0);
    for (const DigitSet* set : {&MenuSheet::SmallDigits, &MenuSheet::MediumDigits, &MenuSheet::LargeDigits,
                                &MenuSheet::PanelDigits})
        for (int d = 0; d < 10; ++d) {
            const float left = set->left + set->width * float(d);
            EXPECT_GT(Inked(sheet, {left, set->top, left + set->width, set->top + set->height}), 4) << d;
        }
}

TEST(UiSheet, TheArrowPointsRight)
{
    advpictures::Canvas arrow(dungeoncommon::kArrowTextureSize, dungeoncommon::kArrowTextureSize);
    dungeoncommon::PaintGuideArrow(arrow);
    EXPECT_NE(arrow.At(26, 16).a, 0);
    EXPECT_EQ(arrow.At(26, 6).a, 0);
    EXPECT_NE(arrow.At(19, 6).a, 0) << "the head is wide at its base";
    EXPECT_EQ(arrow.At(40, 16).a, 0) << "outside (0, 0)-(32, 32)";
}

TEST(UiSheet, TheDataFileHoldsTheSheetAndTheArrowInEntryOne)
{
    namespace FA = Kavra::FileArchiver;
    const auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "morvandel4.dat";
    FA::KaArchiveManager data;
    ASSERT_TRUE(data.OpenFromFile(path.string(), &FA::kArchiveKeyByte)) << path;
    FA::KaArchiveManager bank;
    ASSERT_TRUE(bank.OpenFromArchive(&data, "dungeon_common.cat", &FA::kArchiveKeyByte));
    ASSERT_TRUE(bank.PreloadAll());
    const auto set = FA::ReadArchiveData(&bank, 1);
    ASSERT_TRUE(set);
    FA::KaArchiveManager textures;
    ASSERT_TRUE(textures.OpenFromMemory(set.Data(), set.Size(), &FA::kArchiveKeyByte));
    ASSERT_TRUE(textures.PreloadAll());
    ASSERT_EQ(textures.GetEntryCount(), 2u);
    const std::uint32_t sizes[2] = {1024, 64};
    for (std::uint32_t i = 0; i < 2; ++i) {
        const auto file = FA::ReadArchiveData(&textures, i);
        ASSERT_TRUE(file);
        const auto picture = platform::picture::ReadPng(file.Data(), file.Size());
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, sizes[i]);
    }
}

} // namespace
