/*
 * Runs a modal text box from a fixed set of line buffers. Show splits and measures the text,
 * clears the result and hides or changes the button guide; HandleInput turns a key press into the
 * result; Draw sizes and centres the box from the line count and widest line that Show stored.
 * Hide clears the result again, so a caller must read it before hiding the box.
 */
#include "ui/DialogWindow.h"

#include "dungeon/DungeonGuide.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CBmpFont.h"
#include "platform/TextEncoding.h"
#include "ui/MenuDrawing.h"

#include <algorithm>
#include <cstring>

namespace {

struct DialogButton {
    std::int32_t icon;
    const char* label;
};

// Only the first "buttons" entries of a row are usable: the notice row's second button has a null
// label, which must not be measured or drawn.
struct DialogModeRow {
    std::int32_t buttons;
    DialogButton button[2];
    std::int32_t guideLine; // -1: hide the guide
};

constexpr DialogModeRow kModes[] = {
    {2, {{0, "はい"}, {1, "いいえ"}}, -1},
    {1, {{0, "はい"}, {0, nullptr}}, -1},
};

constexpr float kScreenWidth = 1280, kScreenHeight = 720;
constexpr float kIconSize = 32;

float Round(float value) { return static_cast<float>(static_cast<std::int32_t>(value + 0.5f)); }

} // namespace

std::size_t CopyShiftJisCut(char* out, std::size_t limit, const char* text, std::size_t length)
{
    if (limit == 0)
        return 0;
    std::size_t n = 0;
    while (n < length) {
        // A lead byte that ends the input has no second byte to keep with it and counts as one.
        const std::size_t width =
            platform::IsCp932LeadByte(static_cast<unsigned char>(text[n])) && n + 1 < length ? 2 : 1;
        // One byte stays reserved for the NUL. With a limit of 128 and 126 bytes copied, a
        // two-byte character would reach 128, above 127, so the copy ends at 126.
        if (n + width > limit - 1)
            break;
        n += width;
    }
    std::memcpy(out, text, n);
    out[n] = '\0';
    return n;
}

void DialogWindow::Show(const char* text, std::int32_t mode)
{
    shown_ = true;
    mode_ = mode;
    result_ = Pending;
    lineCount_ = 0;
    widest_ = 0;
    for (auto& line : lines_)
        line[0] = '\0';
    const char* cursor = text ? text : "";
    const char* end = cursor + std::strlen(cursor);
    while (lineCount_ < kMaxLines && cursor < end) {
        const char* stop = std::find(cursor, end, '\n');
        auto& line = lines_[static_cast<std::size_t>(lineCount_)];
        CopyShiftJisCut(line.data(), kLineBytes, cursor, static_cast<std::size_t>(stop - cursor));
        if (Kavra::FontLib::CBmpFont* font = ui_.Font(0))
            widest_ = std::max(widest_, font->GetTextWidth(line.data(), 0));
        ++lineCount_;
        // Stepping past the newline keeps empty lines in the middle but adds none at the end:
        // "a\n" gives one line, "\na" gives two.
        cursor = stop == end ? end : stop + 1;
    }
    savedGuide_ = -1;
    if (ui_.guide) {
        // A line already requested but not yet current wins, otherwise Hide would bring back an
        // outdated one.
        savedGuide_ = ui_.guide->RequestedLine() >= 0 ? ui_.guide->RequestedLine() : ui_.guide->CurrentLine();
        const std::int32_t line = mode >= 0 && mode < 2 ? kModes[mode].guideLine : -1;
        if (line >= 0)
            ui_.guide->Select(line);
        else
            ui_.guide->Hide();
    }
}

void DialogWindow::Hide()
{
    shown_ = false;
    result_ = Pending;
    if (savedGuide_ >= 0 && ui_.guide)
        ui_.guide->Select(savedGuide_);
}

std::int32_t DialogWindow::HandleInput(float)
{
    // The first answer stands: later presses are ignored until Show or Hide resets the result.
    if (result_ != Pending)
        return -1;
    if ((mode_ == YesNo || mode_ == Notice) && ui_.IsPressed(5)) {
        result_ = Confirmed;
        ui_.PlaySE(SEConfirm);
    } else if (mode_ == YesNo && ui_.IsPressed(6)) {
        result_ = Cancelled;
        ui_.PlaySE(SECancel);
    }
    if (result_ != Pending)
        ui_.DisableKeys();
    return -1;
}

void DialogWindow::Draw()
{
    Kavra::FontLib::CBmpFont* font = ui_.Font(0);
    if (!ui_.drawer || !font)
        return;
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    const auto h = static_cast<float>(font->GetLineHeight());
    const float w = static_cast<float>(widest_) + 128;
    // The 136 extra pixels hold the margins and the button row. Two lines of height 30 give 196,
    // so y is 262, the text starts at 294 and the buttons at 380.
    const float hd = h * static_cast<float>(lineCount_) + 16 + 56 + 64;
    const float x = Round((kScreenWidth - w) * 0.5f);
    const float y = Round((kScreenHeight - hd) * 0.5f);
    DrawFrame(MenuSheet::WindowBack, drawer, sheet, x, y, w, hd);
    DrawFrame(MenuSheet::WindowFrame, drawer, sheet, x, y, w, hd);

    // Only the alpha is taken from the drawer, so the white text fades along with the frame.
    const float* current = drawer.GetColor();
    const float white[4] = {1, 1, 1, current[3]};
    for (std::int32_t i = 0; i < lineCount_; ++i) {
        const char* line = GetLine(i);
        const auto tw = static_cast<float>(font->GetTextWidth(line, 0));
        DrawPlainText(*font, line, Round((kScreenWidth - tw) * 0.5f) - 12, y + 32 + static_cast<float>(i) * h, white,
                      2);
    }

    if (mode_ < 0 || mode_ > 1)
        return;
    const DialogModeRow& row = kModes[mode_];
    // A button takes its icon, a gap of 6, its label and a space of 32, hence the 38; the loop
    // below must advance by the same sum.
    float total = 0;
    for (std::int32_t b = 0; b < row.buttons; ++b)
        total += kIconSize + static_cast<float>(font->GetTextWidth(row.button[b].label, 2)) + 38;
    float left = Round((kScreenWidth - total) * 0.5f);
    const float r = Round(y + hd - 46 - 32);
    for (std::int32_t b = 0; b < row.buttons; ++b) {
        const KaRectF icon{left, r + 8, left + kIconSize, r + 8 + kIconSize};
        DrawSprite(drawer, sheet, icon, MenuSheet::ButtonIcons[static_cast<std::size_t>(row.button[b].icon)]);
        const float labelX = left + kIconSize + 6;
        DrawPlainText(*font, row.button[b].label, labelX, r, white, 2);
        left = labelX + static_cast<float>(font->GetTextWidth(row.button[b].label, 2)) + 32;
    }
}
