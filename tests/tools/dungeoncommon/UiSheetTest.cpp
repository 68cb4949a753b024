// The UI sheet: every rectangle the menus and the head-up display cut holds a picture, the
// digits are drawn in their cells, the arrow points right, and the data file holds both in
// entry 1 of the common bank.

#include "dungeoncommon/UiSheet.h"

#include "engine/file_archiver/KaArchiveManager.h"
#include "platform/picture/PngReader.h"
#include "ui/HeadupDisplayParts.h"
#include "ui/ItemPanelParts.h"
#include "ui/MenuDrawing.h"
#include "ui/menus/CCrossMenu.h"
#include "ui/menus/ConfigurationParts.h"
#include "ui/menus/InventoryCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

/// The pixels of the rectangle that are not transparent.
int Inked(const advpictures::Canvas& canvas, const KaRectF& r)
{
    // The right and bottom edges are left out, so neighbouring rectangles share no pixel. Taking
    // the smaller and the larger of each pair of edges lets a rectangle with swapped edges count
    // the same pixels as its plain form; without it the loops would not run and the count would be
    // 0.
    int inked = 0;
    for (int y = int(std::min(r.top, r.bottom)); y < int(std::max(r.top, r.bottom)); ++y)
        for (int x = int(std::min(r.left, r.right)); x < int(std::max(r.left, r.right)); ++x)
            inked += canvas.At(x, y).a != 0;
    return inked;
}

// The rectangles are gathered first and tested in one loop, so a rectangle added to one of the
// tables walked here is tested without a change to the test.
TEST(UiSheet, EveryNamedRectangleHoldsAPicture)
{
    advpictures::Canvas sheet(dungeoncommon::kUiSheetSize, dungeoncommon::kUiSheetSize);
    dungeoncommon::PaintUiSheet(sheet);
    std::vector<KaRectF> rects;
    for (const auto* set : {&MenuSheet::WindowBack, &MenuSheet::Row})
        rects.insert(rects.end(), set->begin(), set->end());
    rects.insert(rects.end(), MenuSheet::ButtonIcons.begin(), MenuSheet::ButtonIcons.end());
    // Only the source rectangle of a part is looked at; where the part lands on the screen plays
    // no role.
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
        // Half the area is rounded down and the comparison is strict: 5 by 5 pixels give 25, half
        // is 12, so 13 inked pixels are the least that pass.
        const int area = int((r.right - r.left) * (r.bottom - r.top));
        EXPECT_GT(Inked(sheet, r), area / 2) << r.left << "," << r.top;
    }
    // The frame set keeps its centre clear for the back set under it.
    EXPECT_EQ(Inked(sheet, MenuSheet::WindowFrame[4]), 0);
    // Backs up the check above, which a frame set that was never painted would also pass.
    EXPECT_GT(Inked(sheet, MenuSheet::WindowFrame[0]), 0);
    for (const DigitSet* set : {&MenuSheet::SmallDigits, &MenuSheet::MediumDigits, &MenuSheet::LargeDigits,
                                &MenuSheet::PanelDigits})
        for (int d = 0; d < 10; ++d) {
            // The ten cells lie side by side without gaps: digit 3 of a set starts three widths
            // right of the set's left edge.
            const float left = set->left + set->width * float(d);
            // The bound is low because a digit is thin strokes in a mostly clear cell; it tells a
            // drawn digit from an empty cell, not one digit from another.
            EXPECT_GT(Inked(sheet, {left, set->top, left + set->width, set->top + set->height}), 4) << d;
        }
}

// A rectangle a menu cuts from the sheet and the least share of it (in percent) that must be
// inked: fills and plates most of it, marks and frames drawn as lines less.
struct Cut {
    // Printed when the check fails, next to the corners, to tell which cut is empty.
    std::string what;
    KaRectF source;
    // The share itself passes: at 50, a cut inked on exactly half its pixels is enough.
    int percent;
};

// Entries written as numbers stand on their own: when a menu's cut moves, the numbers here must be
// moved by hand. Entries that name a constant follow it. The regular rows are worked out by the
// loops after the list.
std::vector<Cut> CutsTheMenusMake()
{
    std::vector<Cut> cuts = {
        {"line highlight", {137, 0, 145, 54}, 90},
        {"keyboard cell frame", {956, 710, 998, 752}, 10},
        {"keyboard underline", {956, 752, 998, 758}, 60},
        {"command cursor bar", {64, 40, 74, 52}, 50},
        {"command cursor tip", {74, 40, 94, 52}, 25},
        {"key joining plus", {44, 32, 60, 48}, 15},
        {"rename key", {188, 96, 248, 128}, 50},
        {"sort key", {128, 96, 188, 128}, 50},
        {"switch key", {64, 96, 96, 128}, 50},
        {"list scroll track", {104, 41, 112, 49}, 20},
        {"list scroll thumb", {112, 40, 134, 62}, 30},
        {"count slash", {779, 320, 791, 336}, 10},
        {"count cross", ItemParts::kCountPlate, 10},
        {"plus mark", ItemParts::kPlusMark, 10},
        {"all-items tab icon", {1, 257, 52, 308}, 50},
        {"underfoot tab icon", {261, 327, 312, 378}, 50},
        {"underfoot tab label", {260, 378, 324, 396}, 50},
        {"storage deposit command", {0, 396, 104, 424}, 50},
        {"storage withdraw command", {0, 424, 104, 452}, 50},
        {"filled selector slot", {0, 0, 32, 32}, 30},
        {"empty selector slot", {32, 0, 64, 32}, 10},
        {"cash box arrow", {992, 114, 1014, 144}, 30},
        {"route banner cap", {322, 426, 404, 512}, 50},
        {"route banner middle", {404, 426, 405, 512}, 50},
        {"empty star", {906, 710, 956, 760}, 15},
        {"full star", {856, 710, 906, 760}, 15},
        {"partner slot", {906, 760, 956, 810}, 15},
        {"partner icon", {856, 760, 906, 810}, 30},
        {"cleared mark", {800, 884, 848, 932}, 30},
        {"spell card icon", ItemParts::kSpellCardIcon, 50},
        {"plain orb icon", ItemParts::kPlainOrbIcon, 50},
        {"other icon", ItemParts::kOtherIcon, 50},
        {"other icon A", ItemParts::kOtherIconA, 50},
        {"other icon B", ItemParts::kOtherIconB, 50},
        {"equipped mark", ItemParts::kEquippedMark, 50},
        {"blessed mark", ItemParts::kBlessedMark, 50},
        {"weapon label", ItemParts::kWeaponLabel, 50},
        {"shield label", ItemParts::kShieldLabel, 50},
        {"limit label", ItemParts::kLimitLabel, 50},
        {"amulet label", ItemParts::kAmuletLabel, 50},
        {"hit point label", HudParts::HitPointLabel.source, 50},
        {"satiety label", HudParts::SatietyRow.label.source, 50},
        {"friendship label", HudParts::FriendshipRow.label.source, 50},
        {"strength label", HudParts::StrengthLabel.source, 50},
        {"barrage stock pip", HudParts::BarrageStockPip, 50},
        {"tactic icon", HudParts::TacticIcon.source, 50},
        {"tactic select plate", HudParts::TacticSelectPlateSource, 50},
        {"backlog arrow", ConfigurationParts::BacklogArrow, 15},
        {"track cap", ConfigurationParts::TrackCap, 50},
        {"track middle", ConfigurationParts::TrackMiddle, 50},
        {"thumb cap", ConfigurationParts::ThumbCap, 50},
        {"thumb middle", ConfigurationParts::ThumbMiddle, 50},
        {"volume block", ConfigurationParts::VolumeBlock, 50},
        {"cursor icon", ConfigurationParts::CursorIcon, 15},
        {"controller picture", ConfigurationParts::ControllerPicture, 30},
    };
    // The tab labels of the item lists, all items and the ten categories: six on one row, five
    // on the next.
    for (int tab = 0; tab <= 10; ++tab) {
        // Tabs 0 to 5 lie at top 308 and tabs 6 to 10 at top 378, each row starting again at left
        // 0. Tab 7 gives left 52 and top 378. Tab 10 ends at 260, where the underfoot tab label
        // from the list above begins.
        const float left = 52.0f * float(tab < 6 ? tab : tab - 6), top = tab < 6 ? 308.0f : 378.0f;
        cuts.push_back({"tab label " + std::to_string(tab), {left, top, left + 52, top + 18}, 50});
    }
    // The partner menu's name plates, one 33-pixel row per partner.
    for (int row = 0; row < 4; ++row) {
        // Row 3 runs from 512 + 99 = 611 to 644.
        const float top = 512 + 33.0f * float(row);
        cuts.push_back({"partner plate " + std::to_string(row), {752, top, 902, top + 33}, 50});
    }
    // The list selector's five property labels, and the item panel's cut of the same strip.
    const float labelEdges[6] = {256, 298, 340, 402, 444, 486};
    // Six edges bound five labels, each ending where the next begins. They are not equally wide:
    // label 2 runs from 340 to 402, 62 pixels, and the others are 42 wide, so a fixed step would
    // cut them wrongly.
    for (int i = 0; i < 5; ++i) {
        cuts.push_back({"property label " + std::to_string(i), {labelEdges[i], 160, labelEdges[i + 1], 182}, 50});
        cuts.push_back({"orb strip label " + std::to_string(i), ItemParts::kOrbLabels[std::size_t(i)], 50});
    }
    // Entries pushed from one table share a name, so the corners in the failure message tell them
    // apart.
    for (const KaRectF& r : ItemParts::kAmuletStatLabels)
        cuts.push_back({"amulet stat label", r, 50});
    for (const ItemParts::OrbIcon& icon : ItemParts::kOrbIcons)
        cuts.push_back({"orb icon", icon.source, 50});
    for (const KaRectF& r : CCrossMenu::kPanelSources)
        cuts.push_back({"cross panel", r, 50});
    for (const KaRectF& r : ConfigurationParts::HeaderSources)
        cuts.push_back({"configuration header part", r, 50});
    // The plain pointers carry no length, so the 3 in the inner loop is a condition on both
    // tables: each must hold at least three parts.
    for (const PlacedSprite* set : {HudParts::ConditionPlate.data(), HudParts::TacticPlate.data()})
        for (int i = 0; i < 3; ++i)
            cuts.push_back({"three-part plate", set[i].source, 50});
    for (const PlacedSprite& part : HudParts::SelectorButtons)
        cuts.push_back({"selector button", part.source, 50});
    for (const PlacedSprite& part : HudParts::SelectorArrows)
        cuts.push_back({"selector arrow", part.source, 15});
    // The table holds left edges only, and a pip ends where the next one starts, so the last entry
    // serves just as an end and n entries give n - 1 pips. Writing i + 1 < size rather than i <
    // size - 1 keeps the unsigned size from wrapping round if the table were empty.
    for (std::size_t i = 0; i + 1 < HudParts::PipSourceLeft.size(); ++i)
        cuts.push_back({"strength pip", {HudParts::PipSourceLeft[i], 84, HudParts::PipSourceLeft[i + 1], 114}, 50});
    return cuts;
}

// Every rectangle the menus, windows and panels cut from the sheet shows something: a piece left
// out is invisible in the running game.
TEST(UiSheet, EveryRectangleTheMenusCutIsInked)
{
    advpictures::Canvas sheet(dungeoncommon::kUiSheetSize, dungeoncommon::kUiSheetSize);
    dungeoncommon::PaintUiSheet(sheet);
    // The sheet is painted once and only read here. EXPECT lets the loop go on after a failure, so
    // one run names every cut that falls short.
    for (const Cut& cut : CutsTheMenusMake()) {
        const KaRectF& r = cut.source;
        // The edges are ordered as in Inked, so a cut with swapped edges still has a positive area
        // to compare with.
        const int area = int((std::max(r.left, r.right) - std::min(r.left, r.right)) *
                             (std::max(r.top, r.bottom) - std::min(r.top, r.bottom)));
        // Multiplying both sides avoids the rounding of an integer division. The route banner
        // middle is 1 by 86 pixels at 50 percent: 43 inked pixels give 4300 against 4300 and pass,
        // 42 give 4200 and fail.
        EXPECT_GE(100 * Inked(sheet, r), cut.percent * area)
            << cut.what << " at (" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
    }
}

TEST(UiSheet, TheArrowPointsRight)
{
    advpictures::Canvas arrow(dungeoncommon::kArrowTextureSize, dungeoncommon::kArrowTextureSize);
    dungeoncommon::PaintGuideArrow(arrow);
    // The three points inside the picture show the direction together: at x 19 the head reaches up
    // to y 6, at x 26 it no longer does but is still inked at y 16, so it narrows towards the
    // right.
    EXPECT_NE(arrow.At(26, 16).a, 0);
    EXPECT_EQ(arrow.At(26, 6).a, 0);
    EXPECT_NE(arrow.At(19, 6).a, 0) << "the head is wide at its base";
    EXPECT_EQ(arrow.At(40, 16).a, 0) << "outside (0, 0)-(32, 32)";
}

TEST(UiSheet, TheDataFileHoldsTheSheetAndTheArrowInEntryOne)
{
    namespace FA = Kavra::FileArchiver;
    // The data file is looked for beside the running test program, through Linux's link to it, so
    // the test does not depend on the directory it is started from.
    const auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "morvandel4.dat";
    FA::KaArchiveManager data;
    // Each level is opened from the one before: data file, bank, texture set, picture. ASSERT ends
    // the test at the first level that fails, since the later steps would work on nothing.
    ASSERT_TRUE(data.OpenFromFile(path.string(), &FA::kArchiveKeyByte)) << path;
    FA::KaArchiveManager bank;
    ASSERT_TRUE(bank.OpenFromArchive(&data, "dungeon_common.cat", &FA::kArchiveKeyByte));
    ASSERT_TRUE(bank.PreloadAll());
    // Entries count from 0, so this is the bank's second one. It is itself an archive, opened from
    // memory below; set is declared before textures and so outlives it.
    const auto set = FA::ReadArchiveData(&bank, 1);
    ASSERT_TRUE(set);
    FA::KaArchiveManager textures;
    ASSERT_TRUE(textures.OpenFromMemory(set.Data(), set.Size(), &FA::kArchiveKeyByte));
    ASSERT_TRUE(textures.PreloadAll());
    ASSERT_EQ(textures.GetEntryCount(), 2u);
    // The order counts: the first texture must be 1024 pixels wide and the second 64, so swapped
    // entries fail.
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
