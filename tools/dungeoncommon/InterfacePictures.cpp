#include "dungeoncommon/InterfacePictures.h"

#include "bmfont/BmFontBuilder.h"
#include "bmfont/GlyphRasterizer.h"

#include "advpictures/GothicLine.h"
#include "advpictures/StoryWindowParts.h"
#include "dungeon/DungeonGuideTable.h"
#include "dungeon/WaitingPictureParts.h"
#include "game/actors/GlintPicture.h"
#include "dungeon/FloorAnnounceSprites.h"
#include "game/presentation/CautionPicture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace dungeoncommon {
namespace {

using advpictures::Canvas;
using advpictures::Colour;

constexpr Colour kWhite{255, 255, 255, 255};
constexpr Colour kInk{24, 28, 40, 255};

// The label of each button icon, in icon order: the keyboard key the button has by default
// (confirm Z, cancel A, direction X, menu S, suspend E, map Space, barrage Q, the diagonal
// button W; icon 15 is icons 13 and 14 side by side, the tab keys Q and W). Icons 7-10 are the
// cross menu's directions (the menu key held): they show an arrow instead, as do the cursor
// keys of icons 11 (left and right: pages, settings, text speed) and 12 (up and down).
constexpr const char* kIconLabels[DungeonGuideTable::kIconCount] = {
    "", "Z", "A", "X", "S", "E", "SPACE", "", "", "", "", "", "", "Q", "W", "Q  W",
};
// The arrow of icons 7-10 (up, down, left, right, as the cross menu's panels lie), 11 (left and
// right) and 12 (up and down): unit steps of the arrow heads.
struct IconArrows {
    std::int32_t icon;
    int steps[2][2];
    int count;
};
constexpr IconArrows kArrowIcons[] = {
    {7, {{0, -1}, {0, 0}}, 1},  {8, {{0, 1}, {0, 0}}, 1},   {9, {{-1, 0}, {0, 0}}, 1},
    {10, {{1, 0}, {0, 0}}, 1}, {11, {{-1, 0}, {1, 0}}, 2}, {12, {{0, -1}, {0, 1}}, 2},
};

// A badge holding arrow heads pointing along the steps.
void ArrowBadge(Canvas& canvas, int x0, int y0, int x1, int y1, Colour fill, const IconArrows& arrows)
{
    const float cx = (x0 + x1) / 2.0f, cy = (y0 + y1) / 2.0f;
    canvas.FillEllipse(cx, cy, (x1 - x0) / 2.0f - 1, (y1 - y0) / 2.0f - 1, {250, 250, 250, 255});
    canvas.FillEllipse(cx, cy, (x1 - x0) / 2.0f - 3, (y1 - y0) / 2.0f - 3, fill);
    for (int a = 0; a < arrows.count; ++a) {
        const int dx = arrows.steps[a][0], dy = arrows.steps[a][1];
        // A triangle of rows (or columns) narrowing towards the tip, 9 pixels long.
        for (int i = 0; i < 9; ++i) {
            const int half = (9 - i) / 2 + 1;
            const float along = (arrows.count == 2 ? 2.0f : -2.0f) + static_cast<float>(i);
            const int px = static_cast<int>(cx + dx * along), py = static_cast<int>(cy + dy * along);
            if (dx != 0)
                canvas.FillRect(px, py - half, px + 1, py + half, kWhite);
            else
                canvas.FillRect(px - half, py, px + half, py + 1, kWhite);
        }
    }
}

void Badge(Canvas& canvas, int x0, int y0, int x1, int y1, Colour fill, const std::string& label)
{
    const float cx = (x0 + x1) / 2.0f, cy = (y0 + y1) / 2.0f;
    const float rx = (x1 - x0) / 2.0f - 1, ry = (y1 - y0) / 2.0f - 1;
    canvas.FillEllipse(cx, cy, rx, ry, {250, 250, 250, 255});
    canvas.FillEllipse(cx, cy, rx - 2, ry - 2, fill);
    int scale = 2;
    while (scale > 1 && advpictures::TextWidth(label, scale) > x1 - x0 - 8)
        --scale;
    canvas.LabelCentred(static_cast<int>(cx), static_cast<int>(cy), scale, label, kWhite);
}

// A cross of four arrows for the direction pad.
void Pad(Canvas& canvas, int x0, int y0)
{
    canvas.FillEllipse(x0 + 16.0f, y0 + 16.0f, 15, 15, {250, 250, 250, 255});
    canvas.FillEllipse(x0 + 16.0f, y0 + 16.0f, 13, 13, {70, 80, 100, 255});
    canvas.FillRect(x0 + 12, y0 + 5, x0 + 20, y0 + 27, kWhite);
    canvas.FillRect(x0 + 5, y0 + 12, x0 + 27, y0 + 20, kWhite);
}

// The waiting picture, each part at the rectangle the run cuts it from.
void PaintWaitingPicture(Canvas& canvas)
{
    const auto box = [](std::int32_t part, int& x0, int& y0, int& x1, int& y1) {
        const Kavra::Graphics::KaRectF& r = kWaitingParts[part].source;
        x0 = static_cast<int>(r.left), y0 = static_cast<int>(r.top), x1 = static_cast<int>(r.right),
        y1 = static_cast<int>(r.bottom);
    };
    int x0, y0, x1, y1;
    // Background: a calm night gradient stretched over the screen, a pixel wider all round.
    box(kWaitingBackground, x0, y0, x1, y1);
    canvas.FillVerticalGradient(x0 - 1, y0 - 1, x1 + 1, y1 + 1, {18, 22, 48, 255}, {60, 40, 80, 255});
    // Large icon: a ring with one bright notch, turned once a second.
    box(kWaitingLargeIcon, x0, y0, x1, y1);
    const float cx = (x0 + x1) / 2.0f, cy = (y0 + y1) / 2.0f;
    canvas.FillEllipse(cx, cy, 60, 60, {230, 230, 255, 255});
    canvas.FillEllipse(cx, cy, 50, 50, {0, 0, 0, 0});
    canvas.FillEllipse(cx, cy, 50, 50, {40, 44, 90, 255});
    canvas.FillEllipse(cx, cy - 46, 10, 10, {255, 210, 90, 255});
    // Label.
    box(kWaitingLabel, x0, y0, x1, y1);
    canvas.FillRect(x0, y0, x1, y1, {20, 20, 30, 200});
    canvas.LabelCentred((x0 + x1) / 2, (y0 + y1) / 2, 3, "LOADING", kWhite);
    // Small icon: a lantern.
    box(kWaitingSmallIcon, x0, y0, x1, y1);
    canvas.FillEllipse((x0 + x1) / 2.0f, (y0 + y1) / 2.0f, 9, 9, {255, 210, 90, 255});
    canvas.FillRect(x0 + 9, y0 + 2, x0 + 12, y1 - 2, {120, 80, 20, 255});
}

void PaintGuide(Canvas& canvas)
{
    for (std::int32_t i = 0; i < DungeonGuideTable::kIconCount; ++i) {
        if (i == 15)
            continue; // icon 15 is icons 13 and 14 side by side
        const GuideIcon& icon = *DungeonGuideTable::Icon(i);
        const int x0 = static_cast<int>(icon.source[0]), y0 = static_cast<int>(icon.source[1]);
        const int x1 = static_cast<int>(icon.source[2]), y1 = static_cast<int>(icon.source[3]);
        canvas.FillRect(x0, y0, x1, y1, {0, 0, 0, 0});
        const IconArrows* arrows = nullptr;
        for (const IconArrows& candidate : kArrowIcons)
            if (candidate.icon == i)
                arrows = &candidate;
        if (i == 0)
            Pad(canvas, x0, y0);
        else if (arrows)
            ArrowBadge(canvas, x0, y0, x1, y1, advpictures::FromHsv(30.0f * static_cast<float>(i), 0.6f, 0.55f), *arrows);
        else
            Badge(canvas, x0, y0, x1, y1, advpictures::FromHsv(30.0f * static_cast<float>(i), 0.6f, 0.55f), kIconLabels[i]);
    }
}

// The turn-limit caution: a warning triangle with an exclamation mark over a "CAUTION" band,
// read at a glance in the middle of the screen.
void PaintCaution(Canvas& canvas)
{
    const int x0 = static_cast<int>(kCautionPictureLeft), y0 = static_cast<int>(kCautionPictureTop);
    const int x1 = static_cast<int>(kCautionPictureRight), y1 = static_cast<int>(kCautionPictureBottom);
    const float cx = static_cast<float>(x0 + x1) / 2;
    constexpr Colour kYellow{250, 206, 40, 255}, kEdge{40, 30, 10, 255};
    // The triangle, its dark rim one row wider on each side.
    canvas.FillTrapezoid(y0 + 2, y0 + 68, cx - 1, cx + 1, cx - 44, cx + 44, kEdge);
    canvas.FillTrapezoid(y0 + 8, y0 + 64, cx - 1, cx + 1, cx - 38, cx + 38, kYellow);
    canvas.FillRect(static_cast<int>(cx) - 4, y0 + 24, static_cast<int>(cx) + 4, y0 + 48, kEdge);
    canvas.FillRect(static_cast<int>(cx) - 4, y0 + 53, static_cast<int>(cx) + 4, y0 + 60, kEdge);
    canvas.FillRect(x0 + 2, y0 + 72, x1 - 2, y1 - 2, {150, 20, 20, 235});
    canvas.FrameRect(x0 + 2, y0 + 72, x1 - 2, y1 - 2, 2, kYellow);
    canvas.LabelCentred(static_cast<int>(cx), (y0 + 72 + y1 - 2) / 2, 2, "CAUTION", kWhite);
}

} // namespace

void PaintWaitingAndGuide(Canvas& canvas)
{
    canvas.Fill({0, 0, 0, 0});
    // The story on floors and the menus' choice plates cut the story windows' parts from here,
    // and the guide its strip from the same bar.
    advpictures::PaintStoryWindowParts(canvas);
    PaintGuide(canvas);
    PaintWaitingPicture(canvas);
    PaintCaution(canvas);
}

void PaintGlint(Canvas& canvas)
{
    canvas.Fill({0, 0, 0, 0});
    // A four-pointed sparkle for each half of the held item, the right one smaller.
    for (int column = 0; column < 2; ++column) {
        const int cx = static_cast<int>((kGlintFirstColumn + static_cast<float>(column)) * kGlintSize + kGlintSize / 2);
        const int cy = static_cast<int>(kGlintSize / 2);
        const int reach = column == 0 ? 14 : 11;
        for (int d = 0; d < reach; ++d) {
            const int half = std::max(0, 2 - d / 4);
            const Colour spark{255, 252, 230, static_cast<std::uint8_t>(255 - 200 * d / reach)};
            for (int sign : {-1, 1}) {
                canvas.FillRect(cx + sign * d - half, cy - half, cx + sign * d + half + 1, cy + half + 1, spark);
                canvas.FillRect(cx - half, cy + sign * d - half, cx + half + 1, cy + sign * d + half + 1, spark);
            }
        }
        canvas.FillEllipse(static_cast<float>(cx), static_cast<float>(cy), 4, 4, kWhite);
    }
}

void PaintMinimapAtlas(Canvas& canvas)
{
    canvas.Fill({0, 0, 0, 0});
    // Wall bits (N 1, E 2, S 4, W 8) of each room and corridor tile, in tile order.
    constexpr int kBits[15] = {1, 3, 2, 6, 4, 12, 8, 9, 5, 10, 11, 7, 14, 13, 0};
    for (int kind = 0; kind < 2; ++kind) {
        // See-through: the minimap lies over the field, and what stands round the leader must
        // still show under it; the rims and markers stay firm.
        const Colour fill = kind == 0 ? Colour{90, 140, 220, 96} : Colour{70, 110, 170, 84};
        for (int n = 0; n < 15; ++n) {
            const int row = kind * 2 + (n >= 8 ? 1 : 0), column = n >= 8 ? n - 8 : n;
            const int x = 10 * column, y = 10 * row;
            const int inset = kind == 0 ? 0 : 2; // corridors are narrower
            canvas.FillRect(x + inset, y + inset, x + 10 - inset, y + 10 - inset, fill);
            const Colour rim{230, 240, 255, 210};
            if (kBits[n] & 1) canvas.FillRect(x, y, x + 10, y + 1, rim);
            if (kBits[n] & 2) canvas.FillRect(x + 9, y, x + 10, y + 10, rim);
            if (kBits[n] & 4) canvas.FillRect(x, y + 9, x + 10, y + 10, rim);
            if (kBits[n] & 8) canvas.FillRect(x, y, x + 1, y + 10, rim);
        }
    }
    // Markers 30..37: player, friend, non-player, enemy, item, trap, stairs, landform.
    const Colour markers[8] = {{255, 230, 60, 255}, {80, 220, 120, 255}, {200, 200, 200, 255}, {240, 60, 60, 255},
                               {80, 200, 255, 255}, {200, 80, 255, 255}, {255, 255, 255, 255}, {255, 150, 40, 255}};
    for (int m = 0; m < 8; ++m) {
        const float cx = 10.0f * static_cast<float>(m) + 5, cy = 45;
        if (m == 6) { // stairs: a framed square
            canvas.FrameRect(10 * m + 1, 41, 10 * m + 9, 49, 2, markers[m]);
        } else if (m == 4 || m == 5) { // items and traps: small diamonds
            for (int d = 0; d < 4; ++d)
                canvas.FillRect(static_cast<int>(cx) - d, 41 + d, static_cast<int>(cx) + d + 1, 42 + d, markers[m]);
            for (int d = 0; d < 4; ++d)
                canvas.FillRect(static_cast<int>(cx) - 3 + d, 45 + d, static_cast<int>(cx) + 4 - d, 46 + d, markers[m]);
        } else {
            canvas.FillEllipse(cx, cy, 4.2f, 4.2f, {0, 0, 0, 255});
            canvas.FillEllipse(cx, cy, 3.4f, 3.4f, markers[m]);
        }
    }
}

void PaintDarknessEdge(Canvas& canvas)
{
    // Transparent over the lit square (206..306 both ways), darkening outward to the fills' 0.667.
    constexpr float kInner0 = 206, kInner1 = 306, kReach = 206, kAlpha = 0.667f * 255;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float dx = std::max({kInner0 - px, 0.0f, px - kInner1});
            const float dy = std::max({kInner0 - py, 0.0f, py - kInner1});
            const float t = std::clamp(std::sqrt(dx * dx + dy * dy) / kReach, 0.0f, 1.0f);
            const float eased = t * t * (3 - 2 * t);
            canvas.Put(x, y, {0, 0, 0, static_cast<std::uint8_t>(std::lround(eased * kAlpha))});
        }
    }
}

namespace {

void SpriteRect(std::int32_t id, int& x0, int& y0, int& x1, int& y1)
{
    FloorAnnounceSprite s;
    FloorAnnounceSprites::Find(id, s);
    x0 = s.left, y0 = s.top, x1 = s.right, y1 = s.bottom;
}

void Plate(Canvas& canvas, std::int32_t id, const std::string& label, Colour fill, int scale)
{
    int x0, y0, x1, y1;
    SpriteRect(id, x0, y0, x1, y1);
    canvas.FillVerticalGradient(x0 + 2, y0 + 2, x1 - 2, y1 - 2, fill, advpictures::Mix(fill, {0, 0, 0, 255}, 0.45f));
    canvas.FrameRect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, 2, {240, 230, 200, 255});
    canvas.LabelCentred((x0 + x1) / 2, (y0 + y1) / 2, scale, label, kWhite);
}

// GCC 12 false positive (-O2 and above): it follows the standard string's inlined copy with a length of 2^63
// or an overlap it cannot have.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
#pragma GCC diagnostic pop

// The dungeons' names as their descriptions give them ("title_name"), by dungeon number; the
// banner's dungeon plate shows them. Numbers without a dungeon of ours keep a numbered plate.
// Each dungeon's plate names it by its "title_name" (numbers 7 and 8 have no dungeon).
constexpr const char32_t* kDungeonNames[] = {
    U"石灯籠の森", U"竹林の小道", U"湖畔の坂道",   U"山の中腹", U"古道具屋の裏庭", U"紅い館の門前",
    U"天界の決闘場", nullptr,     nullptr,         U"札と罠の回廊", U"見本の庭",
};
constexpr int kDungeonNamePixels = 26;


// A dungeon's name plate, within the rows that stay on the screen.
void DungeonPlate(Canvas& canvas, std::int32_t id)
{
    int x0, y0, x1, y1;
    SpriteRect(id, x0, y0, x1, y1);
    y1 = std::min(y1, y0 + FloorAnnounceSprites::kDungeonPlateRows);
    const Colour fill{110, 60, 70, 255};
    canvas.FillVerticalGradient(x0 + 2, y0 + 1, x1 - 2, y1 - 1, fill, advpictures::Mix(fill, {0, 0, 0, 255}, 0.45f));
    canvas.FrameRect(x0 + 2, y0 + 1, x1 - 2, y1 - 1, 2, {240, 230, 200, 255});
    const std::size_t dungeon = static_cast<std::size_t>(id - FloorAnnounceSprites::kFirstDungeonName);
    if (dungeon < std::size(kDungeonNames) && kDungeonNames[dungeon])
        advpictures::GothicLine(canvas, (x0 + x1) / 2, (y0 + y1) / 2, kDungeonNames[dungeon], kDungeonNamePixels, 2);
    else
        canvas.LabelCentred((x0 + x1) / 2, (y0 + y1) / 2, 3, "DUNGEON " + Two(static_cast<int>(dungeon)), kWhite);
}

} // namespace

void PaintBannerDigits(Canvas& canvas)
{
    canvas.Fill({0, 0, 0, 0});
    for (int d = 0; d <= 9; ++d) {
        int x0, y0, x1, y1;
        SpriteRect(d, x0, y0, x1, y1);
        canvas.Text(x0 + 25 + 4, y0 + 13 + 4, 10, std::to_string(d), {0, 0, 0, 150});
        canvas.Text(x0 + 25, y0 + 13, 10, std::to_string(d), {255, 244, 214, 255});
    }
    // Frame pieces: 13 a ring, 12 a quarter fan, 11 a bar, 10 the small "F" plate.
    int x0, y0, x1, y1;
    SpriteRect(13, x0, y0, x1, y1);
    const float cx = x0 + 165.0f, cy = y0 + 165.0f;
    canvas.FillEllipse(cx, cy, 160, 160, {200, 160, 70, 230});
    canvas.FillEllipse(cx, cy, 140, 140, {0, 0, 0, 0});
    canvas.FillEllipse(cx, cy, 140, 140, {30, 24, 20, 150});
    canvas.FillEllipse(cx, cy - 150, 8, 8, {255, 240, 200, 255});
    SpriteRect(12, x0, y0, x1, y1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float dx = static_cast<float>(x - x1), dy = static_cast<float>(y - (y0 + 157));
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r < 150 && r > 120)
                canvas.Put(x, y, {220, 190, 110, 220});
        }
    SpriteRect(11, x0, y0, x1, y1);
    canvas.FillVerticalGradient(x0, y0 + 30, x1, y1 - 30, {40, 30, 24, 220}, {20, 14, 10, 220});
    canvas.FillRect(x0, y0 + 30, x1, y0 + 34, {220, 190, 110, 255});
    canvas.FillRect(x0, y1 - 34, x1, y1 - 30, {220, 190, 110, 255});
    Plate(canvas, 10, "F", {150, 60, 40, 255}, 5);
    for (std::int32_t id = FloorAnnounceSprites::kFirstFloorName; id <= 30; ++id)
        Plate(canvas, id, "FLOOR " + Two(id - FloorAnnounceSprites::kFirstFloorName), {60, 70, 110, 255}, 4);
    for (std::int32_t id = FloorAnnounceSprites::kFirstDungeonName; id <= FloorAnnounceSprites::kLastDungeonName; ++id)
        DungeonPlate(canvas, id);
}

void PaintBannerPlates(Canvas& canvas)
{
    canvas.Fill({0, 0, 0, 0});
    for (std::int32_t id = 31; id <= FloorAnnounceSprites::kLastFloorName; ++id)
        Plate(canvas, id, "FLOOR " + Two(id - FloorAnnounceSprites::kFirstFloorName), {60, 90, 80, 255}, 4);
}

} // namespace dungeoncommon
