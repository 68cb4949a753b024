/*
 * Plays the newest log entries in a pop-up that moves through revealing, holding and fading.
 * Entries count back from the newest at 0; cursor_ is the one shown, or -1 when hidden, and a
 * non-zero pending_ means lines are still being revealed. AddMessage starts or extends the run,
 * Update moves it on, and Draw paints the entry at the cursor.
 */
#include "ui/DungeonMessageWindow.h"

#include "app/RichTextBuffer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "ui/MenuDrawing.h"

#include <algorithm>

namespace {

constexpr std::uint16_t kCharactersPerRow = 35;
// Bracket style 2 (none) and two rows per line; no wrapping off, no ruby hiding.
constexpr std::uint16_t kSetFlags = 0x22, kClearedFlags = 0x55;
constexpr float kLeft = 46, kTop = 552, kWidth = 1187, kHeight = 124;

} // namespace

DungeonMessageWindow::DungeonMessageWindow(const UiServices& ui) : ui_(ui) {}

DungeonMessageWindow::~DungeonMessageWindow() = default;

bool DungeonMessageWindow::Init()
{
    if (!ui_.fonts)
        return false;
    buffer_ = std::make_unique<RichTextBuffer>();
    if (!buffer_->Init(ui_.fonts)) {
        buffer_.reset();
        return false;
    }
    buffer_->SetRubyFont(2);
    buffer_->SetCharactersPerRow(kCharactersPerRow);
    // The two masks share no bits; flags of 0x11, for example, become 0x33 and then 0x22.
    buffer_->SetFlags(static_cast<std::uint16_t>((buffer_->GetFlags() | kSetFlags) & ~kClearedFlags));
    return true;
}

void DungeonMessageWindow::SetLetterSpacing(std::int16_t spacing)
{
    if (buffer_)
        buffer_->SetDefaultPitch(spacing);
}

std::int32_t DungeonMessageWindow::LogCount() const { return buffer_ ? buffer_->GetCount() : 0; }

void DungeonMessageWindow::StartRevealing(std::int32_t entries)
{
    pending_ = static_cast<std::uint16_t>(entries);
    timer_ = fade_ = 0;
    // Starts at the oldest of the new entries: three new ones put the cursor at 2, then 1, then 0.
    cursor_ = static_cast<std::int16_t>(entries - 1);
}

std::int32_t DungeonMessageWindow::AddMessage(const char* text, bool quiet)
{
    const std::int32_t n = buffer_ ? buffer_->AddMessage(text, quiet) : 0;
    if (n == 0)
        return 0;
    // New entries push the shown one back by n, so the cursor moves with them and the same line
    // stays up: pending 2 and cursor 1 become 3 and 2 after one more.
    if (pending_ != 0) {
        pending_ = static_cast<std::uint16_t>(pending_ + n);
        cursor_ = static_cast<std::int16_t>(std::min<std::int32_t>(pending_ - 1, INT16_MAX));
    } else if (cursor_ < 0) {
        if (!quiet)
            StartRevealing(n);
    } else if (quiet) {
        // The shown entry moves back with the new ones, but never past the oldest the ring
        // still keeps.
        cursor_ = static_cast<std::int16_t>(std::min(cursor_ + n, LogCount() - 1));
    } else {
        StartRevealing(n);
    }
    return n;
}

std::int32_t DungeonMessageWindow::NextEntryToShow() const
{
    const std::int32_t count = LogCount();
    if (count == 0 || cursor_ == 0)
        return -1;
    // The shown entry has dropped out of the log, so revealing goes on from the oldest one left.
    if (cursor_ >= count)
        return count - 1;
    for (std::int32_t entry = cursor_ - 1; entry >= 0; --entry) {
        const RichTextLine* line = buffer_->GetLine(entry);
        if (line && !line->IsQuiet())
            return entry;
    }
    return -1;
}

void DungeonMessageWindow::Update(float seconds)
{
    if (pending_ != 0) {
        timer_ += seconds;
        // A long frame can reveal several lines: 1.25 s gives two steps and carries 0.25 s over.
        while (timer_ >= kRevealSeconds) {
            const std::int32_t next = NextEntryToShow();
            if (next < 0) {
                // The last line has had its own 0.5 s by now; the reset timer starts the 2 s hold
                // on top of that.
                pending_ = 0;
                timer_ = 0;
                break;
            }
            cursor_ = static_cast<std::int16_t>(next);
            pending_ = static_cast<std::uint16_t>(cursor_ + 1);
            timer_ -= kRevealSeconds;
        }
        return;
    }
    if (cursor_ < 0)
        return;
    // The timer stays at or above the hold time during the fade, which is how Alpha tells the two
    // apart.
    if (timer_ < kHoldSeconds) {
        timer_ += seconds;
        return;
    }
    fade_ += seconds;
    if (fade_ > kFadeSeconds) {
        fade_ = kFadeSeconds;
        cursor_ = -1;
    }
}

float DungeonMessageWindow::Alpha() const
{
    if (cursor_ < 0)
        return 0;
    if (pending_ != 0 || timer_ < kHoldSeconds)
        return 1;
    // The fade starts slowly and ends fast: halfway through, alpha is still 0.75.
    const float f = fade_ / kFadeSeconds;
    return 1 - f * f;
}

void DungeonMessageWindow::Draw()
{
    if (cursor_ < 0 || !ui_.drawer)
        return;
    const float a = Alpha();
    const float colour[4] = {1, 1, 1, a};
    ui_.drawer->SetColor(colour);
    UiTexture* sheet = ui_.Sheet();
    DrawFrame(MenuSheet::WindowBack, *ui_.drawer, sheet, kLeft, kTop, kWidth, kHeight);
    DrawFrame(MenuSheet::WindowFrame, *ui_.drawer, sheet, kLeft, kTop, kWidth, kHeight);
    if (buffer_)
        buffer_->DrawLatest(cursor_, a);
}

void DungeonMessageWindow::HideNow()
{
    // The log and the timers are left alone; StartRevealing resets the timers for the next pop-up.
    pending_ = 0;
    cursor_ = -1;
}
