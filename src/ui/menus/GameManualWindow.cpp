/*
 * Shows the help texts in two views that share cursor_: a list of topics, then the pages of one
 * topic. Open copies the topics with the entries whose flags are set, input moves the selection
 * and marks entries viewed, and Draw paints from the same fields. In the topic list cursor_ is a
 * topic index; in the page view it is a screen row, and the selected entry is pageTop_ + cursor_.
 * Viewed marks reach HelpSeen only in Close.
 */
#include "ui/menus/GameManualWindow.h"

#include "app/GameProgressData.h"
#include "dungeon/DungeonGuide.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CBmpFont.h"
#include "ui/MenuDrawing.h"
#include "ui/menus/ConfigurationMenu.h"
#include "ui/menus/ConfigurationParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr std::int32_t kGameManualWindowButtonUp = 0, kGameManualWindowButtonRight = 1, kGameManualWindowButtonDown = 2, kGameManualWindowButtonLeft = 3;
constexpr std::int32_t kGameManualWindowButtonConfirm = 5, kGameManualWindowButtonCancel = 6;
constexpr std::int32_t kGuideTopics = 10, kGameManualWindowGuidePages = 21;
constexpr std::int32_t kRows = GameManualWindow::kPageRows;

constexpr float kGameManualWindowCursorColour[3] = {0.945f, 0.996f, 0.306f};
// Topic list: the band of rows centred in y 148 to 648.
constexpr float kTopicX = 228, kTopicY = 148, kTopicW = 827, kTopicPitch = 66, kTopicBand = 500;
constexpr float kTopicRowX = 263, kTopicRowY = 177, kTopicRowW = 751, kTopicRowH = 46, kTopicTextW = 750;
// Page view: the list on the left, the text on the right.
constexpr float kGameManualWindowListX = 30, kGameManualWindowListY = 145, kGameManualWindowListW = 319, kListH = 530;
// The eleventh name starts at 163 + 45 * 10 = 613, inside the list frame that ends at 675. More
// rows or a larger pitch need a taller frame.
constexpr float kGameManualWindowNameX = 91, kGameManualWindowNameY = 163, kNamePitch = 45;
constexpr float kIconX = 52, kIconSize = 32;
constexpr float kBarX = 335, kBarTop = 160, kBarSpan = 492;
// The header's kPageTextWidth repeats this panel's 871 and 375, giving 871 - 2 * 35 = 801. Change
// both together, or the lines no longer fit the panel.
constexpr float kTextX = 375, kTextY = 145, kTextW = 871, kTextH = 530;
constexpr float kPageTextX = GameManualWindow::kPageTextX, kPageTextY = 173, kPageLineGap = 3;
constexpr float kPageTextScale = GameManualWindow::kPageTextScale;

} // namespace

GameManualWindow::GameManualWindow(const UiServices& ui, ConfigurationMenu& owner) : MenuWindow(ui), owner_(owner) {}

GameManualWindow::~GameManualWindow() = default;

// Flags are packed eight to a byte, lowest bit first: flag 19 is bit 3 of byte 2. A missing record
// or a flag out of range counts as not set, which hides the pages that ask for it.
bool GameManualWindow::IsFlagSet(std::int32_t flag) const
{
    if (!ui_.progress || flag < 0 || static_cast<std::size_t>(flag >> 3) >= GameProgressData::kFlagBytes)
        return false;
    return (ui_.progress->GameFlags[flag >> 3] >> (flag & 7) & 1) != 0;
}

// Unlike the story flags, HelpSeen has one whole element per page. Without a record, or with an
// index out of range, the page counts as unread.
bool GameManualWindow::IsRead(std::int32_t readFlag) const
{
    if (!ui_.progress || readFlag < 0 || static_cast<std::size_t>(readFlag) >= GameProgressData::kHelpTopics)
        return false;
    return ui_.progress->HelpSeen[readFlag] != 0;
}

void GameManualWindow::Open()
{
    topics_.clear();
    for (const HelpTopic& source : HelpTopics()) {
        HelpTopic& topic = topics_.emplace_back();
        topic.name = source.name;
        topic.flags = source.flags;
        // An entry without flags passes, because all_of is true for an empty range.
        for (const HelpEntry& entry : source.entries)
            if (std::all_of(entry.flags.begin(), entry.flags.end(), [this](std::int32_t f) { return IsFlagSet(f); })) {
                topic.entries.push_back(entry);
                topic.entries.back().viewed = false;
            }
        // A topic left with no entries also counts as read, so it is listed in white although
        // confirm refuses it.
        topic.allRead = std::all_of(topic.entries.begin(), topic.entries.end(),
                                    [this](const HelpEntry& entry) { return IsRead(entry.readFlag); });
    }
    if (cursor_ >= static_cast<std::int32_t>(topics_.size()))
        cursor_ = 0;
    if (ui_.guide)
        ui_.guide->Select(kGuideTopics);
}

void GameManualWindow::Close()
{
    view_ = ViewTopics;
    cursor_ = 0;
    // Needs the entries Open built, since the viewed marks live in those copies. The range test
    // matches the one in IsRead, so an entry with no valid index is skipped and stays unread.
    if (ui_.progress)
        for (const HelpTopic& topic : topics_)
            for (const HelpEntry& entry : topic.entries)
                if (entry.viewed && entry.readFlag >= 0 && static_cast<std::size_t>(entry.readFlag) < GameProgressData::kHelpTopics)
                    ui_.progress->HelpSeen[entry.readFlag] = 1;
    if (ui_.guide)
        ui_.guide->Hide();
}

void GameManualWindow::Update(float seconds)
{
    // The remainder is carried over rather than reset to 0, so the turn does not jerk when it
    // wraps.
    if (view_ == ViewPages)
        iconTimer_ = std::fmod(iconTimer_ + seconds, kIconTurnSeconds);
}

std::int32_t GameManualWindow::HandleInput(float)
{
    if (view_ == ViewPages)
        return HandlePageInput();
    HandleTopicInput();
    return -1;
}

void GameManualWindow::HandleTopicInput()
{
    const auto count = static_cast<std::int32_t>(topics_.size());
    if (ui_.IsRepeat(kGameManualWindowButtonUp)) {
        // The cursor wraps at both ends. With an empty list both directions leave it at 0.
        cursor_ = cursor_ <= 0 ? std::max(count - 1, 0) : cursor_ - 1;
        ui_.PlaySE(SECursor);
    } else if (ui_.IsRepeat(kGameManualWindowButtonDown)) {
        cursor_ = cursor_ + 1 >= count ? 0 : cursor_ + 1;
        ui_.PlaySE(SECursor);
    } else if (ui_.IsPressed(kGameManualWindowButtonConfirm)) {
        // A topic none of whose pages is shown yet has nothing to open.
        if (cursor_ >= count || topics_[static_cast<std::size_t>(cursor_)].entries.empty()) {
            ui_.PlaySE(SERefuse);
            return;
        }
        // The topic index must be saved before cursor_ is reused as the row of the page view.
        // Cancel puts it back from topic_.
        topic_ = cursor_;
        view_ = ViewPages;
        cursor_ = 0;
        pageTop_ = 0;
        // The first page's text is on screen at once, without a cursor move, so it is marked here.
        // The test above guarantees that the entry exists.
        topics_[static_cast<std::size_t>(topic_)].entries.front().viewed = true;
        ui_.PlaySE(SEConfirm);
        if (ui_.guide)
            ui_.guide->Select(kGameManualWindowGuidePages);
    }
}

// Relies on the topic having at least one entry, which HandleTopicInput checks before it enters
// this view. Every branch that moves keeps pageTop_ + cursor_ below n.
std::int32_t GameManualWindow::HandlePageInput()
{
    std::vector<HelpEntry>& entries = topics_[static_cast<std::size_t>(topic_)].entries;
    const auto n = static_cast<std::int32_t>(entries.size());
    bool moved = true;
    if (ui_.IsRepeat(kGameManualWindowButtonUp)) {
        if (--cursor_ < 0) {
            // Above the top row the list scrolls by one, and from its very start it wraps to the
            // last entry. With 20 entries that is pageTop_ 9 and cursor_ 10, entry 19. Shorter
            // lists never scroll, so only the cursor wraps.
            if (n > kRows - 1) {
                cursor_ = 0;
                if (--pageTop_ < 0) {
                    pageTop_ = n - kRows;
                    cursor_ = kRows - 1;
                }
            } else {
                cursor_ = n - 1;
            }
        }
    } else if (ui_.IsRepeat(kGameManualWindowButtonDown)) {
        if (++cursor_ < kRows) {
            if (cursor_ >= n)
                cursor_ = 0;
        } else if (n < pageTop_ + kRows + 1) {
            pageTop_ = 0;
            cursor_ = 0;
        } else {
            ++pageTop_;
            cursor_ = kRows - 1;
        }
    } else if (ui_.IsRepeat(kGameManualWindowButtonLeft)) {
        // A jump of eleven entries keeps the screen row, as from pageTop_ 12 to 1. From 5 it would
        // give -6, so the selection goes to the first entry instead.
        pageTop_ -= kRows;
        if (pageTop_ < 0) {
            pageTop_ = 0;
            cursor_ = 0;
        }
    } else if (ui_.IsRepeat(kGameManualWindowButtonRight)) {
        // Jumps only when a full screen of entries remains after it, so the kept row is valid.
        // With 30 entries pageTop_ goes from 0 to 11, then 30 < 33 selects the last entry with
        // pageTop_ 19 and cursor_ 10. With 5 entries cursor_ becomes 4.
        if (n < pageTop_ + 2 * kRows) {
            if (n < kRows) {
                pageTop_ = 0;
                cursor_ = n - 1;
            } else {
                pageTop_ = n - kRows;
                cursor_ = kRows - 1;
            }
        } else {
            pageTop_ += kRows;
        }
    } else {
        moved = false;
    }
    if (moved) {
        // Resting on an entry is enough to mark it, as its text is drawn without a confirm.
        entries[static_cast<std::size_t>(pageTop_ + cursor_)].viewed = true;
        ui_.PlaySE(SECursor);
        return -1;
    }
    if (ui_.IsPressed(kGameManualWindowButtonCancel)) {
        view_ = ViewTopics;
        // pageTop_ can stay as it is, because entering a topic sets it to 0 again.
        cursor_ = topic_;
        ui_.PlaySE(SECancel);
        if (ui_.guide)
            ui_.guide->Select(kGuideTopics);
        return 0;
    }
    return -1;
}

void GameManualWindow::Draw()
{
    if (!ui_.drawer)
        return;
    UiDrawer& drawer = *ui_.drawer;
    // The window fades with the alpha the drawer's colour holds on entry, so it must be read
    // before the drawing below sets another colour.
    const float alpha = drawer.GetColor()[3];
    if (view_ == ViewPages)
        DrawPages(drawer, ui_.Sheet(), alpha);
    else
        DrawTopics(drawer, ui_.Sheet(), alpha);
}

void GameManualWindow::DrawTopics(UiDrawer& drawer, UiTexture* sheet, float alpha) const
{
    const auto n = static_cast<std::int32_t>(topics_.size());
    // Whole-number arithmetic keeps the list on whole pixels. Four topics give (500 - 264) / 2 =
    // 118, so the first row is at 177 + 118 = 295. From eight topics on the value is negative and
    // the list grows upwards as well.
    const float band = static_cast<float>((static_cast<std::int32_t>(kTopicBand) - static_cast<std::int32_t>(kTopicPitch) * n) / 2);
    DrawFrame(MenuSheet::WindowBack, drawer, sheet, kTopicX, kTopicY + band, kTopicW, kTopicPitch * static_cast<float>(n) + 40);
    DrawFrame(MenuSheet::WindowFrame, drawer, sheet, kTopicX, kTopicY + band, kTopicW, kTopicPitch * static_cast<float>(n) + 40);
    const float cursor[4] = {kGameManualWindowCursorColour[0], kGameManualWindowCursorColour[1], kGameManualWindowCursorColour[2], alpha};
    const float barTop = kTopicRowY + band + kTopicPitch * static_cast<float>(cursor_);
    const KaRectF bar{kTopicRowX, barTop, kTopicRowX + kTopicRowW, barTop + kTopicRowH};
    // Filled before the rows are drawn, so the row frames and names lie on top of the bar.
    drawer.FillRect(cursor, &bar);
    UiFont* font = ui_.Font(0);
    for (std::int32_t i = 0; i < n; ++i) {
        const float y = kTopicRowY + band + kTopicPitch * static_cast<float>(i);
        DrawFrame(MenuSheet::Row, drawer, sheet, kTopicRowX, y, kTopicRowW, kTopicRowH);
        if (!font)
            continue;
        const HelpTopic& topic = topics_[static_cast<std::size_t>(i)];
        // Unread topics in green; on the cursor's light bar in dark ink (deep green when unread).
        const bool chosen = i == cursor_;
        const float shade = topic.allRead ? (chosen ? 0.1f : 1.0f) : 0.0f;
        const float colour[4] = {shade, chosen ? (topic.allRead ? 0.1f : 0.4f) : 1.0f, shade, alpha};
        DrawTextLabelCentred({topic.name.c_str(), kTopicRowX, y + 8, 2, {colour[0], colour[1], colour[2], colour[3]}}, drawer,
                             *font, kTopicTextW);
    }
}

void GameManualWindow::DrawPages(UiDrawer& drawer, UiTexture* sheet, float alpha) const
{
    const std::vector<HelpEntry>& entries = topics_[static_cast<std::size_t>(topic_)].entries;
    const auto n = static_cast<std::int32_t>(entries.size());
    DrawFrame(MenuSheet::WindowBack, drawer, sheet, kGameManualWindowListX, kGameManualWindowListY, kGameManualWindowListW, kListH);
    DrawFrame(MenuSheet::WindowFrame, drawer, sheet, kGameManualWindowListX, kGameManualWindowListY, kGameManualWindowListW, kListH);
    UiFont* font = ui_.Font(0);
    for (std::int32_t i = 0; i < kRows && pageTop_ + i < n && font; ++i) {
        const HelpEntry& entry = entries[static_cast<std::size_t>(pageTop_ + i)];
        // The colour follows the saved record, not the viewed mark, so a page opened now stays
        // green until Close has written it.
        const float green = IsRead(entry.readFlag) ? 1.0f : 0.0f;
        const float colour[4] = {green, 1, green, alpha};
        DrawPlainText(*font, entry.name.c_str(), kGameManualWindowNameX, kGameManualWindowNameY + kNamePitch * static_cast<float>(i), colour, 2);
    }
    // The cursor icon turns once every 2.1 s, its shadow under it.
    const float iconTop = kGameManualWindowNameY + kNamePitch * static_cast<float>(cursor_);
    const float angle = 2 * std::numbers::pi_v<float> * iconTimer_ / kIconTurnSeconds;
    const float white[4] = {1, 1, 1, alpha};
    drawer.SetColor(white);
    const KaRectF shadow{kIconX + 3, iconTop + 3, kIconX + 3 + kIconSize, iconTop + 3 + kIconSize};
    const KaRectF icon{kIconX, iconTop, kIconX + kIconSize, iconTop + kIconSize};
    drawer.DrawRotated(sheet, &shadow, &ConfigurationParts::CursorShadow, angle);
    drawer.DrawRotated(sheet, &icon, &ConfigurationParts::CursorIcon, angle);
    if (n > kRows) {
        // The thumb follows the selected entry, not the top of the page. With 20 entries the last
        // one gives 19 * 492 / 20 = 467 after truncation, so the thumb is at y 627. n is above 11
        // here, so the division is by a positive count.
        const float thumb = kBarTop + static_cast<float>((pageTop_ + cursor_) * static_cast<std::int32_t>(kBarSpan) / n);
        DrawSprite(drawer, sheet, {kBarX, thumb, kBarX + 10, thumb + 13}, ConfigurationParts::ThumbCap);
    }
    DrawFrame(MenuSheet::WindowBack, drawer, sheet, kTextX, kTextY, kTextW, kTextH);
    DrawFrame(MenuSheet::WindowFrame, drawer, sheet, kTextX, kTextY, kTextW, kTextH);
    if (font && pageTop_ + cursor_ < n) {
        const float position[2] = {kPageTextX, kPageTextY};
        font->DrawTextScaled(entries[static_cast<std::size_t>(pageTop_ + cursor_)].text.c_str(), position, white,
                             kPageTextScale, 0, kPageLineGap);
    }
}
