#include "dungeoncommon/UiSheet.h"

#include "ui/HeadupDisplayParts.h"
#include "ui/ItemPanelParts.h"
#include "ui/MenuDrawing.h"
#include "ui/menus/CCrossMenu.h"
#include "ui/menus/ConfigurationParts.h"
#include "ui/menus/InventoryCommands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace dungeoncommon {
namespace {

using advpictures::Canvas;
using advpictures::Colour;

constexpr Colour kWhite{255, 255, 255, 255};
constexpr Colour kPlate{28, 34, 60, 235};
constexpr Colour kRim{210, 200, 150, 255};
constexpr Colour kNone{0, 0, 0, 0};
// Rows left clear at the foot of the faces and the strength pips and at the top of the barrage
// plate, where the head-up display lays other parts across them.
constexpr float kFaceClearRows = 26, kPipClearRows = 6, kBarragePlateClearRows = 6;

struct Box {
    int x0, y0, x1, y1;
};

Box BoxOf(const KaRectF& r)
{
    return {static_cast<int>(std::min(r.left, r.right)), static_cast<int>(std::min(r.top, r.bottom)),
            static_cast<int>(std::max(r.left, r.right)), static_cast<int>(std::max(r.top, r.bottom))};
}

// The largest text scale (3 down to 1) whose label fits the box.
int FitScale(const std::string& label, const Box& b)
{
    for (int scale = 3; scale > 1; --scale)
        if (advpictures::TextWidth(label, scale) <= b.x1 - b.x0 - 2 && 7 * scale <= b.y1 - b.y0 - 2)
            return scale;
    return 1;
}

void Label(Canvas& canvas, const Box& b, const std::string& label, Colour ink = kWhite)
{
    canvas.LabelCentred((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2, FitScale(label, b), label, ink);
}

// A framed plate with a label: icons, marks, labels and buttons.
void Plate(Canvas& canvas, const KaRectF& r, const std::string& label, Colour fill = kPlate)
{
    const Box b = BoxOf(r);
    canvas.FillRect(b.x0, b.y0, b.x1, b.y1, fill);
    if (fill.a != 0 && b.x1 - b.x0 >= 8 && b.y1 - b.y0 >= 8)
        canvas.FrameRect(b.x0, b.y0, b.x1, b.y1, 1, kRim);
    if (!label.empty())
        Label(canvas, b, label);
}

// A bar or stretch piece: white, so the drawing colour gives it its tint.
void Bar(Canvas& canvas, const KaRectF& r)
{
    const Box b = BoxOf(r);
    canvas.FillRect(b.x0, b.y0, b.x1, b.y1, {235, 235, 235, 255});
    if (b.y1 - b.y0 >= 6)
        canvas.FillRect(b.x0, b.y1 - 2, b.x1, b.y1, {170, 170, 170, 255});
}

// A straight stroke of the given width from (x0, y0) to (x1, y1).
void Stroke(Canvas& canvas, float x0, float y0, float x1, float y1, float width, Colour colour)
{
    const float length = std::hypot(x1 - x0, y1 - y0);
    const int steps = std::max(1, int(length * 2));
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        canvas.FillEllipse(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, width / 2, colour);
    }
}

// A filled polygon (even-odd rule, pixel centres).
template <std::size_t N>
void FillPolygon(Canvas& canvas, const std::array<std::array<float, 2>, N>& points, Colour colour)
{
    float top = points[0][1], bottom = points[0][1];
    for (const auto& p : points)
        top = std::min(top, p[1]), bottom = std::max(bottom, p[1]);
    for (int y = int(top); y <= int(bottom); ++y) {
        const float cy = float(y) + 0.5f;
        std::vector<float> crossings;
        for (std::size_t i = 0; i < N; ++i) {
            const auto& a = points[i];
            const auto& b = points[(i + 1) % N];
            if ((a[1] <= cy) != (b[1] <= cy))
                crossings.push_back(a[0] + (cy - a[1]) * (b[0] - a[0]) / (b[1] - a[1]));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            canvas.FillRect(int(std::lround(crossings[i])), y, int(std::lround(crossings[i + 1])), y + 1, colour);
    }
}

// A five-pointed star centred in the box, one point up.
void Star(Canvas& canvas, const KaRectF& r, Colour colour)
{
    const Box b = BoxOf(r);
    const float cx = float(b.x0 + b.x1) / 2, cy = float(b.y0 + b.y1) / 2 + 1;
    const float outer = float(std::min(b.x1 - b.x0, b.y1 - b.y0)) / 2 - 2, inner = outer * 0.45f;
    std::array<std::array<float, 2>, 10> points{};
    for (std::size_t i = 0; i < 10; ++i) {
        const float angle = -1.5707964f + 0.62831855f * float(i);
        const float radius = i % 2 == 0 ? outer : inner;
        points[i] = {cx + radius * std::cos(angle), cy + radius * std::sin(angle)};
    }
    FillPolygon(canvas, points, colour);
}

// A triangle filling the box, its point at the right (or the left when pointing left).
void SideArrow(Canvas& canvas, const Box& b, bool left, Colour colour)
{
    const float middle = float(b.y0 + b.y1) / 2;
    const float base = float(left ? b.x1 : b.x0), point = float(left ? b.x0 : b.x1);
    FillPolygon(canvas, std::array<std::array<float, 2>, 3>{{{base, float(b.y0)}, {point, middle}, {base, float(b.y1)}}},
                colour);
}

void Ring(Canvas& canvas, const KaRectF& r, float radius, float width, Colour colour)
{
    const Box b = BoxOf(r);
    const float cx = float(b.x0 + b.x1) / 2, cy = float(b.y0 + b.y1) / 2;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
            if (d <= radius && d >= radius - width)
                canvas.Put(x, y, colour);
        }
}

// What a category icon shows: a picture and no name, as a tab draws its name in the strip
// under it (over the icon's lower third).
enum class Pictogram { All, Weapon, Shield, Amulet, Food, Drug, Card, Tag, Sukima, Orb, Other, Feet };

// A plate with a white picture of the kind in its upper two thirds, left clear of the name
// strip a tab lays over the rest.
void PictogramPlate(Canvas& canvas, const KaRectF& r, Pictogram kind, Colour fill)
{
    const Box b = BoxOf(r);
    canvas.FillRect(b.x0, b.y0, b.x1, b.y1, fill);
    canvas.FrameRect(b.x0, b.y0, b.x1, b.y1, 1, kRim);
    const float cx = float(b.x0 + b.x1) / 2, top = float(b.y0) + 5, cy = float(b.y0) + 19, s = 13;
    const Colour ink = kWhite, shade{40, 40, 60, 255};
    switch (kind) {
    case Pictogram::All:
        for (int i = 0; i < 4; ++i) {
            const int x = int(cx) - 12 + (i % 2) * 13, y = int(top) + 2 + (i / 2) * 14;
            canvas.FillRect(x, y, x + 11, y + 12, ink);
        }
        break;
    case Pictogram::Weapon:
        Stroke(canvas, cx - s + 3, cy + s - 1, cx + s - 1, cy - s + 3, 4, ink);
        Stroke(canvas, cx - s + 1, cy + 1, cx - 1, cy + s - 1, 3, ink);
        break;
    case Pictogram::Shield:
        FillPolygon(canvas, std::array<std::array<float, 2>, 5>{{{cx - s, top}, {cx + s, top}, {cx + s, cy + 2}, {cx, cy + s + 1}, {cx - s, cy + 2}}},
                    ink);
        break;
    case Pictogram::Amulet:
        Stroke(canvas, cx - s, top, cx, cy, 2, ink);
        Stroke(canvas, cx + s, top, cx, cy, 2, ink);
        canvas.FillEllipse(cx, cy + 5, 8, 8, ink);
        canvas.FillEllipse(cx, cy + 5, 4, 4, fill);
        break;
    case Pictogram::Food:
        FillPolygon(canvas, std::array<std::array<float, 2>, 3>{{{cx, top}, {cx + s + 2, cy + s}, {cx - s - 2, cy + s}}}, ink);
        canvas.FillRect(int(cx) - 7, int(cy) + 4, int(cx) + 8, int(cy + s), shade);
        break;
    case Pictogram::Drug:
        canvas.FillRect(int(cx) - 3, int(top), int(cx) + 4, int(top) + 8, ink);
        canvas.FillEllipse(cx + 0.5f, cy + 5, 10, 10, ink);
        break;
    case Pictogram::Card:
        canvas.FillRect(int(cx) - 9, int(top), int(cx) + 10, int(cy + s + 1), ink);
        canvas.FillEllipse(cx + 0.5f, cy + 1, 5, 5, {200, 40, 40, 255});
        break;
    case Pictogram::Tag:
        canvas.FillRect(int(cx) - 6, int(top), int(cx) + 7, int(cy + s + 1), ink);
        for (int line = 0; line < 3; ++line)
            canvas.FillRect(int(cx) - 3, int(top) + 5 + 7 * line, int(cx) + 4, int(top) + 7 + 7 * line, {200, 40, 40, 255});
        break;
    case Pictogram::Sukima:
        canvas.FillEllipse(cx, cy, s + 2, 6, ink);
        canvas.FillEllipse(cx, cy, s - 2, 3, shade);
        break;
    case Pictogram::Orb:
        canvas.FillEllipse(cx, cy, s, s, ink);
        canvas.FillEllipse(cx - 4, cy - 4, 3, 3, fill);
        break;
    case Pictogram::Other:
        for (int dot = -1; dot <= 1; ++dot)
            canvas.FillEllipse(cx + 10.0f * float(dot), cy, 4, 4, ink);
        break;
    case Pictogram::Feet:
        canvas.FillEllipse(cx - 6, cy - 3, 5, 8, ink);
        canvas.FillEllipse(cx + 6, cy + 3, 5, 8, ink);
        break;
    }
}

void Digits(Canvas& canvas, const DigitSet& set)
{
    for (int d = 0; d < 10; ++d) {
        const float left = set.left + set.width * static_cast<float>(d);
        const Box b = BoxOf({left, set.top, left + set.width, set.top + set.height});
        canvas.FillRect(b.x0, b.y0, b.x1, b.y1, kNone);
        Label(canvas, b, std::to_string(d));
    }
}

// The window back fills every cell; the frame draws the outer edge of the 3 x 3 grid.
void NineSlice(Canvas& canvas, const NineSlice& set, bool back, Colour colour)
{
    const Box whole = BoxOf({set[0].left, set[0].top, set[8].right, set[8].bottom});
    if (back) {
        canvas.FillRect(whole.x0, whole.y0, whole.x1, whole.y1, colour);
        return;
    }
    const int t = std::max(1, (whole.x1 - whole.x0) / 24);
    canvas.FillRect(whole.x0, whole.y0, whole.x1, whole.y1, kNone);
    canvas.FrameRect(whole.x0 + t, whole.y0 + t, whole.x1 - t, whole.y1 - t, t, colour);
}

void PaintMenuParts(Canvas& canvas)
{
    NineSlice(canvas, MenuSheet::WindowBack, true, {16, 20, 44, 215});
    NineSlice(canvas, MenuSheet::WindowFrame, false, kRim);
    // The row frame: a light edge round a see-through middle, so the highlight drawn under a
    // row shows through it.
    NineSlice(canvas, MenuSheet::Row, true, {60, 70, 110, 130});
    const Box row = BoxOf({MenuSheet::Row[0].left, MenuSheet::Row[0].top, MenuSheet::Row[8].right, MenuSheet::Row[8].bottom});
    canvas.FrameRect(row.x0, row.y0, row.x1, row.y1, 1, {150, 160, 205, 255});
    // The dialog buttons by their default keyboard keys: confirm, cancel, direction, menu.
    const char* const buttons[4] = {"Z", "A", "X", "S"};
    for (std::size_t i = 0; i < 4; ++i)
        Plate(canvas, MenuSheet::ButtonIcons[i], buttons[i], advpictures::FromHsv(60.0f * float(i), 0.6f, 0.6f));
    Digits(canvas, MenuSheet::SmallDigits);
    Digits(canvas, MenuSheet::MediumDigits);
    Digits(canvas, MenuSheet::LargeDigits);
    Digits(canvas, MenuSheet::PanelDigits);
}

// The menus' own pictures: the cross menu's four panels (items, partner, stairs or underfoot,
// settings).
void PaintMenuPictures(Canvas& canvas)
{
    const char* const cross[4] = {"ITEMS", "PARTY", "FEET", "SETUP"};
    for (std::size_t i = 0; i < 4; ++i)
        Plate(canvas, CCrossMenu::kPanelSources[i], cross[i], advpictures::FromHsv(200.0f + 40 * float(i), 0.55f, 0.55f));
}

// The item screen's command plates, by command number. Painted before every other part, so a
// part that shares their corner of the sheet keeps its own picture.
void PaintCommandPictures(Canvas& canvas)
{
    const char* const names[InventoryCommands::kCommandPictures.size()] = {
        "EQUIP", "REMOVE", "EAT", "DRINK", "USE", "OPEN", "PUT IN", "TAKE OUT", "TAG", "THROW", "SET OFF", "PICK UP",
        "PUT DOWN", "SWAP"};
    for (std::size_t i = 0; i < InventoryCommands::kCommandPictures.size(); ++i)
        Plate(canvas, InventoryCommands::kCommandPictures[i], names[i], {40, 50, 90, 235});
}

void PaintHudParts(Canvas& canvas)
{
    using namespace HudParts;
    // The panel has no rim: the strength label and its numbers sit across its lower edge.
    const Box back = BoxOf(PanelBack.source);
    canvas.FillRect(back.x0, back.y0, back.x1, back.y1, kPlate);
    // The faces keep their lowest rows clear for the strength pips drawn across them, and the
    // pips their lowest rows for the strength label under them.
    const char* const faces[5] = {"LEAD", "SW", "KN", "RM", "RD"};
    for (std::size_t i = 0; i < Faces.size(); ++i)
        Plate(canvas, {Faces[i].left, Faces[i].top, Faces[i].right, Faces[i].bottom - kFaceClearRows}, faces[i],
              advpictures::FromHsv(70.0f * float(i), 0.45f, 0.5f));
    for (const PlacedSprite* bar : {&ExperienceBar, &HitPointBar, &SatietyBar})
        Bar(canvas, bar->source);
    for (std::size_t i = 0; i + 1 < PipSourceLeft.size(); ++i)
        Plate(canvas, {PipSourceLeft[i], 84, PipSourceLeft[i + 1], 114 - kPipClearRows}, "", {240, 200, 80, 255});
    Plate(canvas, ExperienceLabel.source, "EXP");
    Plate(canvas, HitPointLabel.source, "HP");
    Plate(canvas, SatietyRow.label.source, "FOOD");
    Plate(canvas, FriendshipRow.label.source, "LIKE");
    Plate(canvas, StrengthLabel.source, "STR");
    Plate(canvas, LevelLabel.source, "LV");
    for (const PlacedSprite& part : ConditionPlate)
        Bar(canvas, part.source);
    // The barrage plate's top rows stay clear: the food label and numbers reach into them.
    Plate(canvas, {BarragePlate.source.left, BarragePlate.source.top + kBarragePlateClearRows, BarragePlate.source.right,
                   BarragePlate.source.bottom},
          "");
    const char* const barrages[4] = {"N", "R", "B", "C"};
    for (std::size_t i = 0; i < BarrageIcons.size(); ++i)
        Plate(canvas, BarrageIcons[i], barrages[i], advpictures::FromHsv(90.0f * float(i), 0.6f, 0.6f));
    Plate(canvas, BarrageStockPip, "", {255, 150, 200, 255});
    Plate(canvas, SelectorButtons[0].source, "Q"); // the page buttons' default keys
    Plate(canvas, SelectorButtons[1].source, "W");
    Plate(canvas, SelectorArrows[0].source, "");
    SideArrow(canvas, BoxOf(SelectorArrows[0].source), false, kWhite);
    Plate(canvas, TacticIcon.source, "TAC");
    // The tactic's name is written in white across these three pieces: a dark plate, its rim
    // along the top and bottom, and round the ends on the end pieces.
    for (std::size_t i = 0; i < TacticPlate.size(); ++i) {
        const Box piece = BoxOf(TacticPlate[i].source);
        canvas.FillRect(piece.x0, piece.y0, piece.x1, piece.y1, kPlate);
        canvas.FillRect(piece.x0, piece.y0, piece.x1, piece.y0 + 1, kRim);
        canvas.FillRect(piece.x0, piece.y1 - 1, piece.x1, piece.y1, kRim);
        if (i == 0)
            canvas.FillRect(piece.x0, piece.y0, piece.x0 + 1, piece.y1, kRim);
        if (i + 1 == TacticPlate.size())
            canvas.FillRect(piece.x1 - 1, piece.y0, piece.x1, piece.y1, kRim);
    }
    Plate(canvas, TacticSelectPlateSource, "");
    const char* const buttons[2][4] = {{"UP", "LEFT", "DOWN", "RIGHT"}, {"4", "7", "6", "5"}};
    for (std::size_t p = 0; p < 2; ++p)
        for (std::size_t i = 0; i < 4; ++i)
            Plate(canvas, TacticButtons[p][i].source, buttons[p][i], {80, 90, 130, 255});
    Bar(canvas, TacticBar.source);
    Plate(canvas, DashMark.source, "DASH", {200, 120, 40, 230});
    const char* const fixedIcons[4] = {"FL", "ATK", "DEF", "YEN"};
    for (std::size_t i = 0; i < 4; ++i)
        Plate(canvas, Fixed[12 + i].source, fixedIcons[i]);
    Plate(canvas, Fixed[16].source, "G");
    Plate(canvas, Fixed[17].source, "F");
    for (std::size_t i = 0; i < 3; ++i)
        Bar(canvas, Fixed[i].source);
}

void PaintItemParts(Canvas& canvas)
{
    using namespace ItemParts;
    for (std::size_t i = 0; i < 8; ++i)
        PictogramPlate(canvas, kCategoryIcons[i], Pictogram(i + 1), advpictures::FromHsv(40.0f * float(i), 0.5f, 0.55f));
    Plate(canvas, kFrozenIcon, "ICE", {90, 170, 240, 255});
    Plate(canvas, kPartnerAmuletIcon, "P-AM");
    PictogramPlate(canvas, kOtherIcon, Pictogram::Other, kPlate);
    Plate(canvas, kOtherIconA, "ETC1");
    Plate(canvas, kOtherIconB, "ETC2");
    Plate(canvas, kSpellCardIcon, "SPEL");
    PictogramPlate(canvas, kPlainOrbIcon, Pictogram::Orb, kPlate);
    const char* const orbs[4] = {"BAS", "ABL", "UNQ", "SPC"};
    for (std::size_t i = 0; i < 4; ++i)
        Plate(canvas, kOrbIcons[i].source, orbs[i], advpictures::FromHsv(280.0f + 20 * float(i), 0.5f, 0.6f));
    Plate(canvas, kEquippedMark, "E", {60, 140, 60, 255});
    Plate(canvas, kCursedMark, "C", {160, 40, 40, 255});
    Plate(canvas, kBlessedMark, "B", {170, 150, 40, 255});
    // The name bar: a faint shelf under the name, brightest along its foot.
    const Box bar = BoxOf(kNameBar);
    for (int y = bar.y0; y < bar.y1; ++y) {
        const int fromTop = y - bar.y0, rows = bar.y1 - bar.y0;
        const int alpha = fromTop >= rows - 4 ? (fromTop >= rows - 2 ? 110 : 210) : 12 + 60 * fromTop / (rows - 4);
        canvas.FillRect(bar.x0, y, bar.x1, y + 1, {255, 255, 255, std::uint8_t(alpha)});
    }
    Plate(canvas, kGrownMark, "MAX");
    Plate(canvas, kWeaponLabel, "GROW");
    Plate(canvas, kShieldLabel, "GROW");
    Plate(canvas, kLimitLabel, "LIMIT");
    Plate(canvas, kAmuletLabel, "STATS");
    const char* const stats[4] = {"HP", "STR", "ATK", "DEF"};
    for (std::size_t i = 0; i < 4; ++i)
        Plate(canvas, kAmuletStatLabels[i], stats[i]);
    // The list selector cuts the five flag labels 42, 42, 62, 42 and 42 wide, the item panel in
    // even fifths: each plate follows the first, its word lies where both cuts hold it.
    const char* const flags[5] = {"WPN", "SHD", "AMU", "MIX", "STK"};
    const float edges[6] = {256, 298, 340, 402, 444, 486};
    for (std::size_t i = 0; i < 5; ++i) {
        const KaRectF plate{edges[i], kOrbLabels[i].top, edges[i + 1], kOrbLabels[i].bottom};
        Plate(canvas, plate, "");
        const Box shared = BoxOf({std::max(edges[i], kOrbLabels[i].left), plate.top,
                                  std::min(edges[i + 1], kOrbLabels[i].right), plate.bottom});
        Label(canvas, shared, flags[i]);
    }
    Plate(canvas, kYesMark, "Y", {50, 150, 70, 255});
    Plate(canvas, kNoMark, "N", {150, 50, 50, 255});
}

// An arrow pointing up inside the box.
void UpArrow(Canvas& canvas, const KaRectF& r, Colour colour)
{
    const Box b = BoxOf(r);
    const float cx = float(b.x0 + b.x1) / 2, half = float(b.x1 - b.x0) / 2 - 2;
    canvas.FillTrapezoid(b.y0 + 2, b.y1 - 2, cx, cx, cx - half, cx + half, colour);
}

void PaintConfigurationParts(Canvas& canvas)
{
    using namespace ConfigurationParts;
    // The tab keys by their default keyboard keys: barrage Q the tab before, diagonal W the next.
    const char* const header[kHeaderPartCount] = {"Q", "W", "LOG", "SET", "KEY", "HELP", "", "", "", ""};
    for (std::size_t i = 0; i < kHeaderPartCount; ++i) {
        if (i >= 6) {
            Bar(canvas, HeaderSources[i]);
            continue;
        }
        Plate(canvas, HeaderSources[i], header[i], advpictures::FromHsv(50.0f * float(i), 0.55f, 0.6f));
    }
    canvas.FillRect(400, 830, 460, 862, kNone);
    UpArrow(canvas, BacklogArrow, kRim);
    Bar(canvas, TrackCap);
    Bar(canvas, TrackMiddle);
    Plate(canvas, ThumbCap, "", kRim);
    Plate(canvas, ThumbMiddle, "", kRim);
    Plate(canvas, VolumeBlock, "", {235, 235, 235, 255});
    UpArrow(canvas, CursorIcon, kWhite);
    UpArrow(canvas, CursorShadow, {0, 0, 0, 160});
    // The pad: a body with a cross on the left and four buttons on the right.
    const Box pad = BoxOf(ControllerPicture);
    canvas.FillRect(pad.x0, pad.y0, pad.x1, pad.y1, kNone);
    canvas.FillEllipse(float(pad.x0 + pad.x1) / 2, float(pad.y0 + pad.y1) / 2, float(pad.x1 - pad.x0) / 2 - 4,
                       float(pad.y1 - pad.y0) / 2 - 8, {70, 74, 96, 230});
    const int cy = (pad.y0 + pad.y1) / 2, left = pad.x0 + 90, right = pad.x1 - 90;
    canvas.FillRect(left - 30, cy - 8, left + 30, cy + 8, kRim);
    canvas.FillRect(left - 8, cy - 30, left + 8, cy + 30, kRim);
    for (const auto& [dx, dy] : {std::pair{0, -22}, std::pair{22, 0}, std::pair{0, 22}, std::pair{-22, 0}})
        canvas.FillEllipse(float(right + dx), float(cy + dy), 9, 9, kRim);
}

// The row highlight: white (the drawer tints it) and strongest along its middle, stretched over
// list rows, the keyboard's cells and the name's caret.
void PaintHighlight(Canvas& canvas)
{
    const Box b = BoxOf({137, 0, 145, 54});
    const float half = float(b.y1 - b.y0) / 2;
    for (int y = b.y0; y < b.y1; ++y) {
        const float fromMiddle = std::abs(float(y - b.y0) + 0.5f - half) / half;
        canvas.FillRect(b.x0, y, b.x1, y + 1, {255, 255, 255, std::uint8_t(235 - 95 * fromMiddle * fromMiddle)});
    }
}

// The name keyboard's cell frame (its middle left clear for the letter) and the underline of a
// place in the name.
void PaintKeyboardParts(Canvas& canvas)
{
    const Box cell = BoxOf({956, 710, 998, 752});
    canvas.FrameRect(cell.x0 + 1, cell.y0 + 1, cell.x1 - 1, cell.y1 - 1, 2, {225, 225, 235, 255});
    for (const auto& [x, y] : {std::pair{cell.x0 + 1, cell.y0 + 1}, std::pair{cell.x1 - 7, cell.y0 + 1},
                               std::pair{cell.x0 + 1, cell.y1 - 7}, std::pair{cell.x1 - 7, cell.y1 - 7}})
        canvas.FillRect(x, y, x + 6, y + 6, kRim);
    Bar(canvas, {956, 752, 998, 758});
}

// The item screen's own marks: the command cursor (a bar and its point), the plus joining two key
// pictures, the key pictures of sorting, renaming and switching, the list's scroll bar, the count's
// slash and cross, the grown item's plus.
void PaintListMarks(Canvas& canvas)
{
    const Colour cursor{245, 235, 120, 255}, shade{190, 170, 60, 255};
    canvas.FillRect(64, 41, 74, 51, cursor);
    canvas.FillRect(64, 49, 74, 51, shade);
    SideArrow(canvas, {74, 40, 93, 52}, false, cursor);

    const auto plus = [&](const KaRectF& r, float width) {
        const Box b = BoxOf(r);
        const float cx = float(b.x0 + b.x1) / 2, cy = float(b.y0 + b.y1) / 2, arm = float(b.x1 - b.x0) / 2 - 2;
        Stroke(canvas, cx - arm, cy, cx + arm, cy, width, kWhite);
        Stroke(canvas, cx, cy - arm, cx, cy + arm, width, kWhite);
    };
    plus({44, 32, 60, 48}, 3);
    plus({64, 24, 78, 40}, 3);
    Stroke(canvas, 781, 334, 789, 322, 2.5f, kWhite);         // the count's slash
    Stroke(canvas, 914, 323, 924, 333, 2.5f, kWhite);         // the count's cross
    Stroke(canvas, 914, 333, 924, 323, 2.5f, kWhite);

    // The tidy and rename keys by their default keyboard keys (map Space, suspend E).
    Plate(canvas, {128, 96, 188, 128}, "SPACE", {80, 90, 130, 255});
    Plate(canvas, {188, 96, 248, 128}, "E", {80, 90, 130, 255});
    Plate(canvas, {64, 96, 96, 128}, "", {80, 90, 130, 255});
    SideArrow(canvas, {68, 104, 78, 120}, true, kWhite);
    SideArrow(canvas, {82, 104, 92, 120}, false, kWhite);

    // The scroll bar: a track stretched down the list and a round thumb.
    canvas.FillRect(106, 41, 110, 49, {200, 200, 210, 200});
    canvas.FillEllipse(123, 51, 9.5f, 9.5f, kRim);
    canvas.FillEllipse(123, 51, 6, 6, {250, 245, 210, 255});
}

// The tabs of the item lists: the all-items and underfoot icons, and the tab labels (all items,
// the ten categories, underfoot).
void PaintTabs(Canvas& canvas)
{
    PictogramPlate(canvas, ItemParts::kAllItemsIcon, Pictogram::All, advpictures::FromHsv(330.0f, 0.5f, 0.55f));
    PictogramPlate(canvas, {261, 327, 312, 378}, Pictogram::Feet, advpictures::FromHsv(100.0f, 0.5f, 0.45f));
    for (int tab = 0; tab <= 10; ++tab)
        Plate(canvas, ItemParts::CategoryTabLabel(tab), ItemParts::CategoryTabName(tab), {20, 24, 48, 230});
    Plate(canvas, {260, 378, 324, 396}, "FEET", {20, 24, 48, 230});
}

// The storage's own popup commands and the list selector's slots (filled and empty).
void PaintStorageAndSlots(Canvas& canvas)
{
    Plate(canvas, {0, 396, 104, 424}, "DEPOSIT", {40, 50, 90, 235});
    Plate(canvas, {0, 424, 104, 452}, "WITHDRAW", {40, 50, 90, 235});
    canvas.FillEllipse(16, 16, 11, 11, kRim);
    canvas.FillEllipse(14, 14, 4, 4, {255, 250, 225, 255});
    Ring(canvas, {32, 0, 64, 32}, 11, 2.5f, {200, 200, 210, 255});
}

// The cash box's amount arrow (pointing left; the right one is its mirror), clear of the yen
// mark that shares its left edge.
void PaintCashBoxArrow(Canvas& canvas) { SideArrow(canvas, {998, 117, 1012, 141}, true, kRim); }

// The route menu: the title banner's cap and middle column, the difficulty stars, the partner
// slots and the cleared mark.
void PaintRouteParts(Canvas& canvas)
{
    // A red band with gold edges; the cap's outer end has a swallowtail notch.
    const Colour gold{225, 195, 90, 255}, body{150, 40, 55, 245};
    for (int y = 436; y < 502; ++y) {
        const float t = std::abs(float(y) + 0.5f - 469) / 33;
        const int notch = int(std::lround(330 + 22 * (1 - t)));
        canvas.FillRect(notch, y, 405, y + 1, y < 441 || y >= 497 ? gold : body);
    }
    Star(canvas, {856, 710, 906, 760}, {250, 210, 70, 255});
    Star(canvas, {906, 710, 956, 760}, {90, 90, 105, 220});
    canvas.FillEllipse(881, 785, 22, 22, advpictures::FromHsv(160.0f, 0.5f, 0.6f));
    canvas.FillEllipse(881, 777, 7, 7, kWhite);                                            // head
    canvas.FillTrapezoid(786, 801, 874, 888, 866, 896, kWhite);                            // shoulders
    canvas.FillEllipse(931, 785, 22, 22, {30, 32, 52, 170});
    Ring(canvas, {906, 760, 956, 810}, 22, 3, {200, 200, 210, 255});
    canvas.FillEllipse(824, 908, 22, 22, {190, 45, 45, 240});
    Ring(canvas, {800, 884, 848, 932}, 19, 2, {255, 235, 200, 255});
    Label(canvas, BoxOf({800, 884, 848, 932}), "CLEAR", {255, 245, 225, 255});
}

// The partner menu's name plates, by the partner's row.
void PaintPartnerPlates(Canvas& canvas)
{
    const char* const names[4] = {"SUWAKO", "KANAKO", "REIMU", "RIDUZI"};
    for (int row = 0; row < 4; ++row) {
        const float top = 512 + 33.0f * float(row);
        Plate(canvas, {752, top, 902, top + 33}, names[row], advpictures::FromHsv(70.0f * float(row + 1), 0.45f, 0.5f));
    }
}

void PaintMenuPieces(Canvas& canvas)
{
    PaintHighlight(canvas);
    PaintKeyboardParts(canvas);
    PaintListMarks(canvas);
    PaintTabs(canvas);
    PaintStorageAndSlots(canvas);
    PaintCashBoxArrow(canvas);
    PaintRouteParts(canvas);
    PaintPartnerPlates(canvas);
}

} // namespace

void PaintUiSheet(Canvas& canvas)
{
    if (canvas.Width() != kUiSheetSize || canvas.Height() != kUiSheetSize)
        throw std::invalid_argument("the UI sheet is 1024 x 1024");
    canvas.Fill(kNone);
    PaintCommandPictures(canvas);
    PaintMenuParts(canvas);
    PaintMenuPictures(canvas);
    PaintHudParts(canvas);
    PaintItemParts(canvas);
    PaintConfigurationParts(canvas);
    PaintMenuPieces(canvas);
}

void PaintGuideArrow(Canvas& canvas)
{
    canvas.Fill(kNone);
    // An arrow pointing right in (0, 0)-(32, 32): a shaft and a head, white so it takes its tint.
    canvas.FillRect(4, 13, 20, 19, kWhite);
    for (int x = 18; x < 30; ++x) {
        const int half = 30 - x;
        canvas.FillRect(x, 16 - half, x + 1, 16 + half, kWhite);
    }
}

} // namespace dungeoncommon
