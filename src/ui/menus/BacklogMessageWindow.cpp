/*
 * Shows one page of the message log and scrolls it back and forth. Open takes the log from the
 * controller, counts its rows and starts at the newest page; the scroll keys change offset_, the
 * number of rows the view has moved back, and FindTop turns it into the line and row that Draw
 * hands to the log. Whatever changes offset_ must call FindTop afterwards, or the text and the
 * scroll bar would show different places. Without a log the window is still drawn, with no text
 * and a full-length thumb.
 */
#include "ui/menus/BacklogMessageWindow.h"

#include "app/RichTextBuffer.h"
#include "dungeon/DungeonGuide.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "ui/DungeonMenuController.h"
#include "ui/MenuDrawing.h"
#include "ui/menus/ConfigurationParts.h"

#include <algorithm>

namespace {

constexpr std::int32_t kBacklogMessageWindowButtonUp = 0, kBacklogMessageWindowButtonRight = 1, kBacklogMessageWindowButtonDown = 2, kBacklogMessageWindowButtonLeft = 3;
constexpr std::int32_t kGuideBacklog = 0;

// The scroll keys in the order they are tried, with the rows each moves back.
struct ScrollKey {
    std::int32_t button;
    std::int32_t rows;
};
constexpr ScrollKey kScrollKeys[] = {{kBacklogMessageWindowButtonUp, 1}, {kBacklogMessageWindowButtonDown, -1}, {kBacklogMessageWindowButtonLeft, 9}, {kBacklogMessageWindowButtonRight, -9}};

constexpr float kWindowLeft = 27, kWindowTop = 148, kWindowRight = 1254, kWindowBottom = 671;
constexpr KaRectF kTopArrow{610, 156, 670, 188};
constexpr KaRectF kBottomArrow{610, 662, 670, 630}; // mirrored top to bottom
constexpr float kBarLeft = 1211, kBarRight = 1243;
constexpr float kTrackTop = 166, kTrackBottom = 652, kTrackCap = 37;
// The thumb moves within 444 units, from 187 to 631, its two caps of 13 included. The kLong values
// serve a thumb that is nothing but caps: its top travels 444 - 26 = 418 units, from 605 up to
// 187.
constexpr std::int32_t kThumbSpan = 444, kThumbCaps = 26, kThumbBase = 631, kLongThumbBase = 605, kLongThumbSpan = 418;
constexpr float kThumbCap = 13;

} // namespace

BacklogMessageWindow::BacklogMessageWindow(const UiServices& ui, DungeonMenuController& menus)
    : MenuWindow(ui), menus_(menus)
{
}

void BacklogMessageWindow::Open()
{
    log_ = menus_.MessageLog();
    offset_ = 0;
    // Counted once per opening; the scroll limit and the thumb both rest on this number.
    rows_ = log_ ? static_cast<std::uint32_t>(log_->GetRowCount()) : 0;
    FindTop();
    if (ui_.guide)
        ui_.guide->Select(kGuideBacklog);
}

void BacklogMessageWindow::Close()
{
    if (ui_.guide)
        ui_.guide->Hide();
}

void BacklogMessageWindow::FindTop()
{
    if (!log_) {
        topLine_ = topRow_ = 0;
        return;
    }
    // The row is counted back from the newest, so offset 0 asks for row 9 and offset 3 for row 12,
    // the top of the page.
    const RichTextBuffer::RowPosition top = log_->FindRow(static_cast<std::uint32_t>(offset_ + kPageRows));
    topLine_ = static_cast<std::uint32_t>(top.line);
    topRow_ = static_cast<std::uint32_t>(top.row);
}

std::int32_t BacklogMessageWindow::HandleInput(float)
{
    for (const ScrollKey& key : kScrollKeys)
        if (ui_.IsRepeat(key.button)) {
            ScrollBy(key.rows);
            ui_.PlaySE(SECursor);
            break;
        }
    return -1;
}

void BacklogMessageWindow::ScrollBy(std::int32_t n)
{
    if (rows_ <= static_cast<std::uint32_t>(kPageRows))
        return;
    const auto oldest = static_cast<std::int32_t>(rows_) - kPageRows;
    // With 20 rows the oldest offset is 11: from 8, nine more rows stop at 11, and from 8 nine
    // rows forward stop at 0.
    offset_ = offset_ + n > 0 ? std::min(offset_ + n, oldest) : 0;
    FindTop();
}

void BacklogMessageWindow::Draw()
{
    if (!ui_.drawer)
        return;
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    const float w = kWindowRight - kWindowLeft, h = kWindowBottom - kWindowTop;
    DrawFrame(MenuSheet::WindowBack, drawer, sheet, kWindowLeft, kWindowTop, w, h);
    DrawFrame(MenuSheet::WindowFrame, drawer, sheet, kWindowLeft, kWindowTop, w, h);
    DrawSprite(drawer, sheet, kTopArrow, ConfigurationParts::BacklogArrow);
    DrawSprite(drawer, sheet, kBottomArrow, ConfigurationParts::BacklogArrow);
    DrawScrollBar(drawer, sheet);
    if (log_)
        log_->DrawFrom(static_cast<std::int32_t>(topLine_), static_cast<std::int32_t>(topRow_));
}

void BacklogMessageWindow::DrawScrollBar(UiDrawer& drawer, UiTexture* sheet) const
{
    using namespace ConfigurationParts;
    DrawSprite(drawer, sheet, {kBarLeft, kTrackTop, kBarRight, kTrackTop + kTrackCap}, TrackCap);
    DrawSprite(drawer, sheet, {kBarLeft, kTrackTop + kTrackCap, kBarRight, kTrackBottom - kTrackCap}, TrackMiddle);
    // The lower edge is passed as the top, which turns the same cap picture upside down.
    DrawSprite(drawer, sheet, {kBarLeft, kTrackBottom, kBarRight, kTrackBottom - kTrackCap}, TrackCap);

    // An empty log is drawn as one row.
    const auto r = static_cast<std::int32_t>(std::max<std::uint32_t>(rows_, 1));
    const std::int32_t v = std::min(r, kPageRows);
    // With 20 rows the page's share is 9 * 444 / 20 = 199, and 173 remain for the middle. From 149
    // rows on the share is 26 or less, so no middle is left.
    const std::int32_t length = v * kThumbSpan / r - kThumbCaps;
    float y0;
    // With 20 rows y0 is 631 - 199 = 432 at the newest page and 187 at the oldest. The other
    // branch needs at least 149 rows, so r - v cannot be zero there.
    if (length > 0)
        y0 = static_cast<float>(kThumbBase - (offset_ + v) * kThumbSpan / r);
    else
        y0 = static_cast<float>(kLongThumbBase - offset_ * kLongThumbSpan / (r - v));
    const float middle = length > 0 ? static_cast<float>(length) : 0;
    DrawSprite(drawer, sheet, {kBarLeft, y0, kBarRight, y0 + kThumbCap}, ThumbCap);
    if (length > 0)
        DrawSprite(drawer, sheet, {kBarLeft, y0 + kThumbCap, kBarRight, y0 + kThumbCap + middle}, ThumbMiddle);
    const float bottom = y0 + kThumbCap + middle;
    DrawSprite(drawer, sheet, {kBarLeft, bottom + kThumbCap, kBarRight, bottom}, ThumbCap);
}
