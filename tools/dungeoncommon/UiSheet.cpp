#include "dungeoncommon/UiSheet.h"

#include "ui/HeadupDisplayParts.h"
#include "ui/ItemPanelParts.h"
#include "ui/MenuDrawing.h"
#include "ui/menus/CCrossMenu.h"
#include "ui/menus/ConfigurationParts.h"
#include "ui/menus/InventoryCommands.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace dungeoncommon {
namespace {

using advpictures::Canvas;
using advpictures::Colour;

constexpr Colour kWhite{255, 255, 255, 255};
constexpr Colour kPlate{28, 34, 60, 235};
constexpr Colour kRim{210, 200, 150, 255};
constexpr Colour kNone{0, 0, 0, 0};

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
    NineSlice(canvas, MenuSheet::Row, true, {60, 70, 110, 220});
    const char* const buttons[4] = {"OK", "NO", "3", "4"};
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
    Plate(canvas, PanelBack.source, "");
    const char* const faces[5] = {"LEAD", "SW", "KN", "RM", "RD"};
    for (std::size_t i = 0; i < Faces.size(); ++i)
        Plate(canvas, Faces[i], faces[i], advpictures::FromHsv(70.0f * float(i), 0.45f, 0.5f));
    for (const PlacedSprite* bar : {&ExperienceBar, &HitPointBar, &SatietyBar})
        Bar(canvas, bar->source);
    for (std::size_t i = 0; i + 1 < PipSourceLeft.size(); ++i)
        Plate(canvas, {PipSourceLeft[i], 84, PipSourceLeft[i + 1], 114}, "", {240, 200, 80, 255});
    Plate(canvas, ExperienceLabel.source, "EXP");
    Plate(canvas, HitPointLabel.source, "HP");
    Plate(canvas, SatietyLabel.source, "FOOD");
    Plate(canvas, FriendshipLabel.source, "LIKE");
    Plate(canvas, StrengthLabel.source, "STR");
    Plate(canvas, LevelLabel.source, "LV");
    Plate(canvas, Slashes[0].source, "/", kNone);
    for (const PlacedSprite& part : ConditionPlate)
        Bar(canvas, part.source);
    Plate(canvas, BarragePlate.source, "");
    const char* const barrages[4] = {"N", "R", "B", "C"};
    for (std::size_t i = 0; i < BarrageIcons.size(); ++i)
        Plate(canvas, BarrageIcons[i], barrages[i], advpictures::FromHsv(90.0f * float(i), 0.6f, 0.6f));
    Plate(canvas, BarrageStockPip, "", {255, 150, 200, 255});
    Plate(canvas, SelectorButtons[0].source, "L");
    Plate(canvas, SelectorButtons[1].source, "R");
    Plate(canvas, SelectorArrows[0].source, ">");
    Plate(canvas, TacticIcon.source, "TAC");
    for (const PlacedSprite& part : TacticPlate)
        Bar(canvas, part.source);
    Plate(canvas, TacticSelectPlateSource, "");
    const char* const buttons[2][4] = {{"UP", "LEFT", "DOWN", "RIGHT"}, {"4", "7", "6", "5"}};
    for (std::size_t p = 0; p < 2; ++p)
        for (std::size_t i = 0; i < 4; ++i)
            Plate(canvas, TacticButtons[p][i].source, buttons[p][i], {80, 90, 130, 255});
    Bar(canvas, TacticBar.source);
    Plate(canvas, DashMark.source, "DASH", {200, 120, 40, 230});
    const char* const fixedIcons[4] = {"FL", "ATK", "DEF", "$"};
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
    const char* const categories[8] = {"WPN", "SHD", "AMU", "FOOD", "DRUG", "CARD", "TAG", "SUKI"};
    for (std::size_t i = 0; i < 8; ++i)
        Plate(canvas, kCategoryIcons[i], categories[i], advpictures::FromHsv(40.0f * float(i), 0.5f, 0.55f));
    Plate(canvas, kFrozenIcon, "ICE", {90, 170, 240, 255});
    Plate(canvas, kPartnerAmuletIcon, "P-AM");
    Plate(canvas, kOtherIcon, "ETC");
    Plate(canvas, kOtherIconA, "ETC1");
    Plate(canvas, kOtherIconB, "ETC2");
    Plate(canvas, kSpellCardIcon, "SPEL");
    Plate(canvas, kPlainOrbIcon, "ORB");
    const char* const orbs[4] = {"BAS", "ABL", "UNQ", "SPC"};
    for (std::size_t i = 0; i < 4; ++i)
        Plate(canvas, kOrbIcons[i].source, orbs[i], advpictures::FromHsv(280.0f + 20 * float(i), 0.5f, 0.6f));
    Plate(canvas, kEquippedMark, "E", {60, 140, 60, 255});
    Plate(canvas, kCursedMark, "C", {160, 40, 40, 255});
    Plate(canvas, kBlessedMark, "B", {170, 150, 40, 255});
    Bar(canvas, kNameBar);
    Plate(canvas, kGrownMark, "MAX");
    Plate(canvas, kPlusMark, "+", kNone);
    Plate(canvas, kCountPlate, "x", kNone);
    Plate(canvas, kWeaponLabel, "GROW");
    Plate(canvas, kShieldLabel, "GROW");
    Plate(canvas, kLimitLabel, "LIMIT");
    Plate(canvas, kAmuletLabel, "STATS");
    const char* const stats[4] = {"HP", "STR", "ATK", "DEF"};
    for (std::size_t i = 0; i < 4; ++i)
        Plate(canvas, kAmuletStatLabels[i], stats[i]);
    const char* const flags[5] = {"WPN", "SHD", "AMU", "MIX", "STK"};
    for (std::size_t i = 0; i < 5; ++i)
        Plate(canvas, kOrbLabels[i], flags[i]);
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
    const char* const header[kHeaderPartCount] = {"L", "R", "LOG", "SET", "KEY", "HELP", "", "", "", ""};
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
