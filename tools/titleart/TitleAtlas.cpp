#include "titleart/TitleAtlas.h"

#include "bmfont/GlyphRasterizer.h"
#include "spritebank/SpriteBank.h"

namespace titleart {
namespace {

// The rectangles the title scene cuts from the atlas (left, top, right, bottom).
constexpr Box kTitle{0, 0, 704, 364};
constexpr Box kMenuPanel{0, 364, 551, 773};
constexpr Box kPanelFoot{0, 773, 552, 802};
constexpr Box kLitItems[5] = {{740, 8, 980, 61}, {740, 75, 980, 129}, {716, 141, 1007, 192},
                              {740, 205, 980, 260}, {762, 277, 955, 332}};
constexpr Box kUnderline{611, 688, 866, 709};
constexpr Box kGlows[3] = {{583, 758, 894, 788}, {561, 799, 923, 829}, {604, 718, 872, 748}};
constexpr Box kSettingsTop{0, 863, 561, 923};
constexpr Box kSettingsBody{0, 923, 561, 925};
constexpr Box kSettingsFoot{0, 925, 561, 955};
constexpr Box kRowNames{551, 364, 704, 682};
constexpr Box kRowBar{0, 804, 560, 863};
constexpr Box kPip{551, 682, 580, 715};
constexpr Box kItems[5] = {{740, 350, 980, 403}, {740, 417, 980, 471}, {716, 483, 1007, 537},
                           {740, 547, 980, 601}, {762, 619, 955, 674}};

// The menu's words, by choice: new game, continue, pocketbook, settings, quit.
const std::u32string kItemNames[5] = {U"はじめから", U"つづきから", U"ポケットブック", U"せってい", U"おわる"};
// The settings rows: screen, frame rate, picture quality, movies, music, effects, voices.
const std::u32string kRowNamesText[7] = {U"がめん",  U"フレームレート", U"がしつ", U"ムービー",
                                         U"BGM",    U"効果音",         U"ボイス"};

constexpr Colour kNight{18, 22, 52, 210};
constexpr Colour kNightDeep{8, 10, 30, 230};
constexpr Colour kGold{236, 200, 110, 255};
constexpr Colour kPaleGold{255, 236, 170, 255};
constexpr Colour kIce{214, 226, 255, 255};
constexpr Colour kShadow{0, 0, 20, 200};
constexpr Colour kWhite{255, 255, 255, 255};

void DrawTitle(Canvas& canvas, const std::string& fontPath)
{
    bmfont::GlyphRasterizer big(fontPath, 112);
    bmfont::GlyphRasterizer medium(fontPath, 58);
    bmfont::GlyphRasterizer small(fontPath, 24);
    canvas.Glow({kTitle.left + 40, kTitle.top + 30, kTitle.right - 40, kTitle.bottom - 30}, {70, 80, 160, 150});
    canvas.CentredText(big, U"ヴェルダ2", {kTitle.left, 40, kTitle.right, 180}, kPaleGold, kShadow);
    canvas.Fill({120, 196, 584, 200}, kGold);
    canvas.CentredText(medium, U"ポルカ☆ナイト", {kTitle.left, 204, kTitle.right, 284}, kIce, kShadow);
    canvas.CentredText(small, U"A DUNGEON ROLE-PLAYING GAME", {kTitle.left, 290, kTitle.right, 330}, kGold);
}

void DrawMenuPanel(Canvas& canvas)
{
    // The scene lays the panel's last row on the screen's bottom edge (half a pixel past it):
    // the frame closes as far above it as it starts below the top, so all of it shows.
    constexpr int kMargin = 6;
    canvas.Panel({kMenuPanel.left + kMargin, kMenuPanel.top + kMargin, kMenuPanel.right - kMargin,
                  kMenuPanel.bottom - kMargin},
                 24, kNight, kGold, 3);
    canvas.Fill({kPanelFoot.left + 40, kPanelFoot.top + 12, kPanelFoot.right - 40, kPanelFoot.top + 16}, kGold);
    canvas.Glow({kPanelFoot.left + 200, kPanelFoot.top + 2, kPanelFoot.right - 200, kPanelFoot.bottom - 2},
                kPaleGold);
}

void DrawItems(Canvas& canvas, const std::string& fontPath)
{
    bmfont::GlyphRasterizer font(fontPath, 40);
    for (int choice = 0; choice < 5; ++choice) {
        canvas.CentredText(font, kItemNames[choice], kItems[choice], kIce, kShadow);
        canvas.CentredText(font, kItemNames[choice], kLitItems[choice], kPaleGold, {120, 60, 0, 220});
    }
    canvas.FillVertical(kUnderline, {255, 230, 150, 0}, kGold);
    canvas.Fill({kUnderline.left, kUnderline.bottom - 3, kUnderline.right, kUnderline.bottom}, kPaleGold);
    for (const Box& glow : kGlows)
        canvas.Glow(glow, {255, 210, 120, 200});
}

void DrawSettings(Canvas& canvas, const std::string& fontPath)
{
    bmfont::GlyphRasterizer heading(fontPath, 34);
    bmfont::GlyphRasterizer rows(fontPath, 22);
    // Three pieces of one window: the top with rounded upper corners, a body two rows high
    // that the scene stretches, and the foot with rounded lower corners. Each is cut from a
    // whole panel drawn past its edge. The scene lays the window against the screen's right
    // edge with its foot running 10 rows below the screen, so the frame keeps a margin at the
    // right and closes within the foot's first 20 rows.
    constexpr int kRightMargin = 12, kFootRows = 19;
    const int right = kSettingsTop.right - kRightMargin;
    canvas.Panel({kSettingsTop.left, kSettingsTop.top, right, kSettingsTop.bottom + 40}, 20, kNightDeep, kGold, 3);
    canvas.Clear({kSettingsTop.left, kSettingsTop.bottom, kSettingsTop.right, kSettingsTop.bottom + 40});
    canvas.Fill({kSettingsBody.left, kSettingsBody.top, right, kSettingsBody.bottom}, kNightDeep);
    canvas.Fill({kSettingsBody.left, kSettingsBody.top, kSettingsBody.left + 3, kSettingsBody.bottom}, kGold);
    canvas.Fill({right - 3, kSettingsBody.top, right, kSettingsBody.bottom}, kGold);
    Canvas foot(canvas.Width(), canvas.Height());
    foot.Panel({kSettingsFoot.left, kSettingsFoot.top - 40, right, kSettingsFoot.top + kFootRows}, 20, kNightDeep, kGold,
               3);
    canvas.CopyFrom(foot, kSettingsFoot);
    // The heading stays above the first row's bar, which the scene draws 48 rows below the top.
    canvas.CentredText(heading, U"せってい", {kSettingsTop.left, kSettingsTop.top + 2, right, kSettingsTop.bottom - 14},
                       kPaleGold, kShadow);
    for (int row = 0; row < 7; ++row) {
        const int top = kRowNames.top + 47 * row - 20; // level with the option texts
        canvas.CentredText(rows, kRowNamesText[row], {kRowNames.left, top, kRowNames.right, top + 59}, kIce);
    }
    // The row bar, drawn 7 pixels right of the window, ends inside its frame as well.
    canvas.Panel({kRowBar.left, kRowBar.top, kRowBar.right - kRightMargin - 10, kRowBar.bottom}, 12, {120, 140, 255, 70},
                 {180, 200, 255, 160}, 2);
    canvas.Panel(kPip, 5, kWhite, kWhite, 0);
}

} // namespace

Canvas DrawTitleAtlas(const std::string& fontPath)
{
    Canvas canvas(kAtlasSide, kAtlasSide);
    DrawSettings(canvas, fontPath);
    DrawTitle(canvas, fontPath);
    DrawMenuPanel(canvas);
    DrawItems(canvas, fontPath);
    return canvas;
}

Canvas DrawTitleEmblem(const std::string& fontPath)
{
    Canvas canvas(kEmblemSide, kEmblemSide);
    bmfont::GlyphRasterizer star(fontPath, 160);
    canvas.Glow({0, 0, kEmblemSide, kEmblemSide}, {90, 110, 220, 220});
    canvas.CentredText(star, U"☆", {0, 0, kEmblemSide, kEmblemSide}, kPaleGold, kShadow);
    return canvas;
}

std::vector<std::uint8_t> BuildTitleBank(const std::string& fontPath)
{
    const std::vector<spritebank::Picture> pictures = {
        {"title_atlas.png", DrawTitleAtlas(fontPath).Png()},
        {"title_emblem.png", DrawTitleEmblem(fontPath).Png()},
    };
    return spritebank::BuildBank(pictures, kfapack::PackOptions{});
}

} // namespace titleart
