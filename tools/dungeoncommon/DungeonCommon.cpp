#include "dungeoncommon/DungeonCommon.h"

#include "dungeoncommon/AlarmOverlay.h"
#include "dungeoncommon/InterfacePictures.h"
#include "dungeoncommon/UiSheet.h"
#include "spritebank/SpriteBank.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace dungeoncommon {
namespace {

using advpictures::Canvas;
using advpictures::Colour;

using Painter = void (*)(Canvas&, std::int32_t slot, const std::vector<IconStrip>&);

void PaintSlotTile(Canvas& canvas, std::int32_t slot, const std::vector<IconStrip>&);
void PaintIcons(Canvas& canvas, std::int32_t slot, const std::vector<IconStrip>& icons);
template <void (*Paint)(Canvas&)> void Picture(Canvas& canvas, std::int32_t, const std::vector<IconStrip>&)
{
    Paint(canvas);
}

struct TextureSlot {
    std::int32_t width;
    std::int32_t height;
    Painter paint;
};

// Entry 0, slot by slot. A slot's painter is replaced when its pictures are drawn.
constexpr TextureSlot kSlots[kInterfaceTextureCount] = {
    {1024, 1024, Picture<PaintWaitingAndGuide>}, // 0 story windows' parts, button icons, waiting picture, caution
    {64, 64, PaintSlotTile},                   // 1
    {64, 64, PaintSlotTile},                   // 2
    {128, 64, Picture<PaintMinimapAtlas>},     // 3 minimap atlas
    {512, 512, Picture<PaintDarknessEdge>},    // 4 darkness
    {1024, 1024, PaintIcons},                  // 5 condition icons
    {1024, 1024, PaintIcons},                  // 6 condition icons
    {512, 128, PaintIcons},                    // 7 condition icons
    {512, 32, Picture<PaintGlint>},            // 8 the held items' glint
    {1024, 1024, Picture<PaintBannerDigits>},  // 9 floor-banner digits, frame pieces and names
    {1024, 1024, Picture<PaintBannerPlates>},  // 10 floor-banner name plates
};

struct IconLook {
    const char* name;
    float hue; // degrees
    /// A small plate at the foot of the frame rather than an oval filling it: the sleep mark,
    /// drawn just above a sleeper's label in its own cell, so that it shows who sleeps and
    /// covers neither the sleeper nor whoever stands in the cell above.
    bool low = false;
};

// One short name and hue per icon row.
constexpr IconLook kIconLooks[kIconRowCount] = {
    {"FRZ", 195},  {"TRIP", 30},  {"DRNK", 330}, {"TOX", 100},  {"CONF", 280}, {"MEL", 220},
    {"BSRK", 0},   {"WEAK", 60},  {"STR", 15},   {"GOOD", 140}, {"INV", 50},   {"FLAC", 170},
    {"HYP", 300},  {"MAD", 345},  {"ZZZ", 240, true},  {"HUNG", 25},  {"SIL", 200},  {"SLOW", 160},
    {"BAD", 270},  {"BIND", 40},  {"GRAV", 250}, {"MEM", 310},  {"GRDG", 355}, {"CRSE", 265},
};

constexpr float kTwoPi = 6.2831853f;

void PaintSlotTile(Canvas& canvas, std::int32_t slot, const std::vector<IconStrip>&)
{
    canvas.Fill({48, 52, 64, 255});
    canvas.FrameRect(0, 0, canvas.Width(), canvas.Height(), 2, {200, 200, 210, 255});
    canvas.LabelCentred(canvas.Width() / 2, canvas.Height() / 2, canvas.Width() >= 128 ? 3 : 2,
                        std::to_string(slot), {255, 255, 255, 255});
}

// A rounded plate in the lowest two fifths of the frame with the name, a dot going along its
// foot over the frames.
void PaintLowMark(Canvas& canvas, const IconStrip& strip, const IconLook& look, std::int32_t frame)
{
    const std::int32_t left = strip.u + strip.w * frame + 3, right = strip.u + strip.w * (frame + 1) - 3;
    const std::int32_t bottom = strip.v + strip.h - 2, top = bottom - strip.h * 2 / 5;
    const Colour bright = advpictures::FromHsv(look.hue, 0.55f, 1.0f);
    const Colour deep = advpictures::FromHsv(look.hue, 0.8f, 0.45f);
    constexpr std::int32_t kCorner = 6;
    const auto rounded = [&](std::int32_t inset, Colour colour) {
        canvas.FillRect(left + inset + kCorner, top + inset, right - inset - kCorner, bottom - inset, colour);
        canvas.FillRect(left + inset, top + inset + kCorner, right - inset, bottom - inset - kCorner, colour);
        for (const float x : {float(left + inset + kCorner), float(right - inset - kCorner)})
            for (const float y : {float(top + inset + kCorner), float(bottom - inset - kCorner)})
                canvas.FillEllipse(x, y, kCorner, kCorner, colour);
    };
    rounded(0, {bright.r, bright.g, bright.b, 230});
    rounded(2, {deep.r, deep.g, deep.b, 220});
    const std::int32_t dotX = left + 8 + (right - left - 16) * frame / std::max(strip.frames - 1, 1);
    canvas.FillEllipse(float(dotX), float(bottom - 5), 2.5f, 2.5f, bright);
    const std::int32_t scale = advpictures::TextWidth(look.name, 2) <= right - left - 8 ? 2 : 1;
    canvas.LabelCentred((left + right) / 2, (top + bottom) / 2 - 2 + (frame % 2), scale, look.name, {255, 255, 255, 255});
}

void PaintFrame(Canvas& canvas, const IconStrip& strip, const IconLook& look, std::int32_t frame)
{
    const std::int32_t left = strip.u + strip.w * frame;
    const float phase = kTwoPi * static_cast<float>(frame) / static_cast<float>(strip.frames);
    const float cx = static_cast<float>(left) + static_cast<float>(strip.w) / 2;
    const float cy = static_cast<float>(strip.v) + static_cast<float>(strip.h) / 2;
    // Everything stays three pixels inside the frame, so no frame bleeds into its neighbour.
    const float rx = (static_cast<float>(strip.w) / 2 - 3) * 0.92f;
    const float ry = (static_cast<float>(strip.h) / 2 - 3) * 0.92f;
    const Colour bright = advpictures::FromHsv(look.hue, 0.55f, 1.0f);
    const Colour deep = advpictures::FromHsv(look.hue, 0.8f, 0.45f);

    if (look.low) {
        PaintLowMark(canvas, strip, look, frame);
        return;
    }
    canvas.FillEllipse(cx, cy, rx + 2, ry + 2, {bright.r, bright.g, bright.b, 230});
    canvas.FillEllipse(cx, cy, rx, ry, {deep.r, deep.g, deep.b, 220});
    // A dot inside the rim goes round once over the frames.
    const float dot = std::max(2.5f, std::min(rx, ry) * 0.16f);
    const float dotX = cx + (rx - dot - 2) * std::sin(phase);
    const float dotY = cy - (ry - dot - 2) * std::cos(phase);
    canvas.FillEllipse(dotX, dotY, dot + 1, dot + 1, {20, 20, 28, 255});
    canvas.FillEllipse(dotX, dotY, dot, dot, bright);

    const std::string name = look.name;
    std::int32_t scale = 3;
    while (scale > 1 && (advpictures::TextWidth(name, scale) > static_cast<std::int32_t>(2 * rx) - 6 ||
                         7 * scale > static_cast<std::int32_t>(ry)))
        --scale;
    const std::int32_t bob = static_cast<std::int32_t>(std::lround(2.0f * std::sin(phase)));
    canvas.LabelCentred(static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy) + bob, scale, name,
                        {255, 255, 255, 255});
}

void PaintIcons(Canvas& canvas, std::int32_t slot, const std::vector<IconStrip>& icons)
{
    for (std::size_t row = 0; row < icons.size(); ++row) {
        const IconStrip& strip = icons[row];
        if (strip.texture != slot)
            continue;
        if (strip.u < 0 || strip.v < 0 || strip.w <= 0 || strip.h <= 0 || strip.frames <= 0 ||
            strip.u + strip.w * strip.frames > canvas.Width() || strip.v + strip.h > canvas.Height())
            throw std::invalid_argument("icon row " + std::to_string(row) + " leaves texture " +
                                        std::to_string(slot));
        for (std::int32_t frame = 0; frame < strip.frames; ++frame)
            PaintFrame(canvas, strip, kIconLooks[row], frame);
    }
}

const TextureSlot& Slot(std::int32_t slot)
{
    if (slot < 0 || slot >= kInterfaceTextureCount)
        throw std::invalid_argument("no texture slot " + std::to_string(slot));
    return kSlots[slot];
}

} // namespace

std::pair<std::int32_t, std::int32_t> TextureSize(std::int32_t slot)
{
    const TextureSlot& entry = Slot(slot);
    return {entry.width, entry.height};
}

const char* IconName(std::int32_t row)
{
    if (row < 0 || row >= kIconRowCount)
        throw std::invalid_argument("no icon row " + std::to_string(row));
    return kIconLooks[row].name;
}

Canvas DrawInterfaceTexture(std::int32_t slot, const std::vector<IconStrip>& icons)
{
    const TextureSlot& entry = Slot(slot);
    if (icons.size() > static_cast<std::size_t>(kIconRowCount))
        throw std::invalid_argument("more icon rows than " + std::to_string(kIconRowCount));
    Canvas canvas(entry.width, entry.height);
    entry.paint(canvas, slot, icons);
    // The alarm overlay's pictures share the interface texture once it is large enough.
    if (slot == 0)
        PaintAlarmOverlay(canvas);
    return canvas;
}

Bytes BuildCommonBank(const std::vector<IconStrip>& icons, const kfapack::PackOptions& options)
{
    std::vector<spritebank::Picture> pictures;
    for (std::int32_t slot = 0; slot < kInterfaceTextureCount; ++slot) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d.png", static_cast<int>(slot));
        pictures.push_back({name, DrawInterfaceTexture(slot, icons).EncodePng()});
    }
    // Entry 1: the UI sheet of the menus and the head-up display, and the turn guide's arrow.
    Canvas sheet(kUiSheetSize, kUiSheetSize);
    PaintUiSheet(sheet);
    Canvas arrow(kArrowTextureSize, kArrowTextureSize);
    PaintGuideArrow(arrow);
    const std::vector<spritebank::Picture> ui = {{"ui.png", sheet.EncodePng()}, {"arrow.png", arrow.EncodePng()}};
    return spritebank::BuildNestedBank({pictures, ui}, options);
}

} // namespace dungeoncommon
