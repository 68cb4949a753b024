/*
 * Paints the pocketbook's artwork on canvases whose sizes come from the pocketbook tables, as do
 * the item rectangles; the background alone uses fixed coordinates. DrawSheet picks a painter by
 * sheet number and hands it the canvas and a font, and the painter loops over its items, turns
 * each rectangle into a Box and draws a shape with its caption. BuildPocketbookBank runs DrawSheet
 * over the sheets in order and packs the PNGs, so a sheet's number is also its place in the bank.
 * Hues and words are looked up by item number, so the lengths of those tables limit the item
 * counts.
 */
#include "pocketbookart/PocketbookArt.h"

#include "bmfont/GlyphRasterizer.h"
#include "game/PocketbookSprites.h"
#include "spritebank/SpriteBank.h"

#include <iterator>
#include <string>

namespace pocketbookart {

namespace {

using titleart::Box;
using titleart::Canvas;
using titleart::Colour;

constexpr Colour kPaper{236, 226, 200}, kInk{60, 44, 30}, kLeather{96, 52, 36}, kGold{214, 176, 84},
    kShadow{0, 0, 0, 140}, kWhite{255, 255, 255};
// One colour per dungeon, group and movie, so each tile is told apart at a glance.
constexpr Colour kHues[] = {{70, 120, 190}, {70, 160, 90},  {190, 90, 60},  {150, 80, 170}, {40, 150, 160},
                            {200, 150, 40}, {120, 120, 120}, {180, 60, 110}, {90, 110, 60}, {60, 70, 150},
                            {160, 110, 70}, {80, 160, 200}, {200, 80, 80}};

// Brings a rectangle of the scene's table into the canvas's type; the casts drop any fraction.
// Going through the table keeps the art under the rectangles the scene uses, so a changed
// rectangle needs a rebuilt bank but no edit here.
Box BoxOf(const pocketbook::SheetRect& rect)
{
    return {static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right),
            static_cast<int>(rect.bottom)};
}

// The partners' icons by eFriendType (the first character of each name) and the statistics
// labels in the scene's order.
constexpr const char32_t* kPartnerIcons[] = {U"諏", U"神", U"霊", U"リ"};
constexpr const char32_t* kStatisticsLabels[] = {U"プレイ時間", U"冒険の回数", U"総ターン数", U"倒した敵", U"倒れた回数",
                                                 U"預金",       U"諏訪子",     U"神奈子",     U"霊夢",     U"リヅィ"};
// The array here and the count in pocketbook share a name. Movies and StatisticsLabelText run up
// to the pocketbook count while indexing this array, so a label added on one side alone must stop
// the build.
static_assert(std::size(kStatisticsLabels) == static_cast<std::size_t>(pocketbook::kStatisticsLabels));

// std::to_string yields plain ASCII, so each char widens to the same code point: 12 becomes U"12".
std::u32string Number(int value)
{
    std::u32string text;
    for (char c : std::to_string(value))
        text += static_cast<char32_t>(c);
    return text;
}

// Paints from back to front: leather over the whole 1280 by 720 area, the paper panel that leaves
// a leather margin, the centre fold, the ruled lines, then the title in the strip above the panel.
void Background(Canvas& canvas, bmfont::GlyphRasterizer& font)
{
    canvas.FillVertical({0, 0, 1280, 720}, kLeather, {60, 30, 20});
    canvas.Panel({30, 90, 1250, 700}, 18, kPaper, kGold, 4);
    canvas.Fill({640, 110, 642, 680}, {200, 186, 150});
    // Lines fall at y = 140, 180 and so on up to 660, fourteen in all, and cross the fold because
    // they are drawn after it.
    for (int y = 140; y < 680; y += 40)
        canvas.Fill({60, y, 1220, y + 1}, {220, 208, 178});
    canvas.CentredText(font, U"手帳", {1100, 20, 1260, 80}, kGold, kShadow);
}

void Tabs(Canvas& canvas, bmfont::GlyphRasterizer& font)
{
    const char32_t* names[] = {U"戦績", U"記録", U"イベント", U"ムービー"};
    // Each tab is drawn twice, unlit and lit, at two rectangles of the sheet, so both states are
    // in the bank. The names array has four entries, which kTabCount must not exceed.
    for (int tab = 0; tab < pocketbook::kTabCount; ++tab)
        for (bool lit : {false, true}) {
            const Box box = BoxOf(pocketbook::Tab(tab, lit));
            canvas.Panel(box, 12, lit ? kGold : Colour{130, 90, 60}, kInk, 2);
            canvas.CentredText(font, names[tab], box, lit ? kInk : kPaper);
        }
}

void DungeonTitles(Canvas& canvas, bmfont::GlyphRasterizer& font)
{
    // The hue is taken without wrapping, so kDungeonCount must stay within the 13 entries of
    // kHues. Captions count from 1 while the index counts from 0.
    for (int d = 0; d < pocketbook::kDungeonCount; ++d) {
        const Box box = BoxOf(pocketbook::DungeonTitle(d));
        canvas.Panel(box, 8, kHues[d], kInk, 2);
        canvas.CentredText(font, U"ダンジョン " + Number(d + 1), box, kWhite, kShadow);
    }
}

// Fills the sheet of small pieces: digits, slash, ranks, partner icons and the lock. The smaller
// font serves the digits, the slash and the lock's mark; ranks and partners use the larger one.
void Parts(Canvas& canvas, bmfont::GlyphRasterizer& font, bmfont::GlyphRasterizer& small)
{
    for (int digit = 0; digit < 10; ++digit)
        canvas.CentredText(small, Number(digit), BoxOf(pocketbook::Digit(digit)), kInk);
    canvas.CentredText(small, U"/", BoxOf(pocketbook::Slash()), kInk);
    // Ranks are numbered from 1, unlike the other indices here, and rank 1 alone gets the gold
    // panel.
    for (int rank = 1; rank <= 5; ++rank) {
        const Box box = BoxOf(pocketbook::Rank(rank));
        canvas.Panel(box, 20, rank == 1 ? kGold : Colour{170, 160, 140}, kInk, 2);
        canvas.CentredText(font, Number(rank), box, kInk);
    }
    for (int type = 0; type < static_cast<int>(std::size(kPartnerIcons)); ++type) {
        const Box box = BoxOf(pocketbook::PartnerIcon(type));
        // A stride of 3 gives the four partners hues 0, 3, 6 and 9. A sixth partner would need
        // index 15, past the end of the 13 hues.
        canvas.Panel(box, 24, kHues[type * 3], kWhite, 2);
        canvas.CentredText(font, kPartnerIcons[type], box, kWhite, kShadow);
    }
    const Box lock = BoxOf(pocketbook::Lock());
    // The lock's body starts 30 below the top of its rectangle and the shackle ends at 40, so the
    // two overlap by 10 and join. The question mark is centred on the body's height, not on the
    // whole rectangle.
    canvas.Panel({lock.left + 18, lock.top + 30, lock.right - 18, lock.bottom}, 8, {110, 110, 120}, kInk, 2);
    canvas.Panel({lock.left + 30, lock.top + 4, lock.right - 30, lock.top + 40}, 16, {0, 0, 0, 0}, {110, 110, 120}, 6);
    canvas.CentredText(small, U"?", {lock.left, lock.top + 30, lock.right, lock.bottom}, kWhite);
}

void Groups(Canvas& canvas, bmfont::GlyphRasterizer& font)
{
    for (int g = 0; g < pocketbook::kGroupCount; ++g) {
        const Box box = BoxOf(pocketbook::GroupThumbnail(g));
        canvas.Panel(box, 10, kHues[g], kGold, 3);
        // The glow is inset from the frame and drawn before the caption, so the text stays on top
        // of it.
        canvas.Glow({box.left + 20, box.top + 10, box.right - 20, box.bottom - 10}, {255, 255, 255, 90});
        // GCC 12 false positive (-O2 and above): it follows the standard string's inlined copy with a length
        // of 2^63 or an overlap it cannot have.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
        canvas.CentredText(font, U"第" + Number(g + 1) + U"章", box, kWhite, kShadow);
#pragma GCC diagnostic pop
    }
}

void Events(Canvas& canvas, bmfont::GlyphRasterizer& font)
{
    for (int e = 0; e < pocketbook::kEventCount; ++e) {
        const Box box = BoxOf(pocketbook::EventTitle(e));
        // The modulus matches the 13 hues: event index 13 takes hue 0 again. It has to change
        // together with the length of kHues.
        canvas.Panel(box, 6, kPaper, kHues[e % 13], 3);
        canvas.CentredText(font, U"イベント " + Number(e + 1), box, kInk);
    }
}

// Fills two groups of items on one sheet: the movies' thumbnails with their titles, and the
// statistics labels.
void Movies(Canvas& canvas, bmfont::GlyphRasterizer& font)
{
    for (int m = 0; m < pocketbook::kMovieCount; ++m) {
        const Box thumbnail = BoxOf(pocketbook::MovieThumbnail(m));
        // A stride of 2 allows seven movies at most, since index 6 already reaches hue 12, the
        // last one.
        canvas.FillVertical(thumbnail, kHues[m * 2], {20, 20, 40});
        canvas.CentredText(font, U"▶", thumbnail, kWhite, kShadow);
        canvas.CentredText(font, U"ムービー " + Number(m + 1), BoxOf(pocketbook::MovieTitle(m)), kInk);
    }
    for (int i = 0; i < pocketbook::kStatisticsLabels; ++i) {
        const Box box = BoxOf(pocketbook::StatisticsLabel(i));
        // Labels start near the left side of their rectangle instead of being centred, above a
        // gold rule along its bottom 3 rows.
        canvas.Fill({box.left, box.bottom - 3, box.right, box.bottom}, kGold);
        canvas.Text(font, kStatisticsLabels[i], box.left + 4, box.bottom - 8, kInk);
    }
}

} // namespace

// The range check comes before the lookup, so -1 or 4 gives an empty string instead of reading
// outside the table.
std::u32string PartnerIconText(int friendType)
{
    return friendType >= 0 && friendType < static_cast<int>(std::size(kPartnerIcons)) ? kPartnerIcons[friendType] : U"";
}

std::u32string StatisticsLabelText(int label)
{
    return label >= 0 && label < pocketbook::kStatisticsLabels ? kStatisticsLabels[label] : U"";
}

// The sheet number must be below kSheetCount and not negative: it indexes kSheetSizes unchecked,
// before the switch runs. Both font sizes are opened on each call, whichever painter is chosen, so
// a font that cannot be opened fails on any sheet.
Canvas DrawSheet(int sheet, const std::string& fontPath)
{
    bmfont::GlyphRasterizer font(fontPath, 26);
    bmfont::GlyphRasterizer small(fontPath, 20);
    Canvas canvas(pocketbook::kSheetSizes[sheet][0], pocketbook::kSheetSizes[sheet][1]);
    switch (sheet) {
    case pocketbook::kBackgroundSheet:
        Background(canvas, font);
        break;
    case pocketbook::kTabSheet:
        Tabs(canvas, font);
        break;
    case pocketbook::kDungeonSheet:
        DungeonTitles(canvas, font);
        break;
    case pocketbook::kPartsSheet:
        Parts(canvas, font, small);
        break;
    case pocketbook::kGroupSheet:
        Groups(canvas, font);
        break;
    case pocketbook::kEventSheet:
        Events(canvas, font);
        break;
    // The movie sheet has no case of its own, so a newly added sheet number would be painted as
    // movies until it gets one.
    default:
        Movies(canvas, font);
        break;
    }
    return canvas;
}

std::vector<std::uint8_t> BuildPocketbookBank(const std::string& fontPath)
{
    std::vector<spritebank::Picture> pictures;
    // The order of insertion fixes the entry numbers; the names, such as "pocketbook_0.png",
    // follow the same count.
    for (int sheet = 0; sheet < pocketbook::kSheetCount; ++sheet)
        pictures.push_back({"pocketbook_" + std::to_string(sheet) + ".png", DrawSheet(sheet, fontPath).Png()});
    return spritebank::BuildBank(pictures, kfapack::PackOptions{});
}

} // namespace pocketbookart
