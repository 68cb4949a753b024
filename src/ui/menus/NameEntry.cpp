/*
 * Edits a name of sixteen cells through a character grid and hands the result to the item. Open
 * resets the state and fills the cells; Update then acts on one kind of input per call, and Draw
 * paints from the same members without changing them. Typing, toggling a mark and deleting end in
 * RefreshCompletions, which keeps the typed text and gathers the candidates that NextCompletion
 * steps through. Text is handled in two-byte Shift-JIS units, so the string literals here must be
 * compiled to that encoding.
 */
#include "ui/menus/NameEntry.h"

#include "dungeon/DungeonGuide.h"
#include "items/CDungeonItemManager.h"
#include "items/IItemImpl.h"
#include "items/ItemNameTree.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "ui/ItemPanels.h"
#include "ui/MenuDrawing.h"

#include <cstring>

namespace {

constexpr std::int32_t kNameEntryUp = 0, kNameEntryRight = 1, kNameEntryDown = 2, kNameEntryLeft = 3, kNameEntryMulti = 4, kNameEntryConfirm = 5, kNameEntryCancel = 6;
constexpr std::int32_t kMark = 7, kCaretBack = 8, kCaretOn = 9, kPageButton = 10, kDone = 11;
constexpr std::int32_t kGuideKeyboard = 13;
// Sixteen cells of two bytes: the longest candidate the name field can hold.
constexpr std::size_t kCandidateBytes = 32;

// Each page's rows, 15 double-byte characters; 〇 marks a cell with no character.
constexpr const char* kGrid[3][6] = {
    {"あいうえおはひふへほがぎぐげご", "かきくけこまみむめもざじずぜぞ", "さしすせそや〇ゆ〇よだぢづでど",
     "たちつてとらりるれろばびぶべぼ", "なにぬねのわ〇を〇んぱぴぷぺぽ", "ぁぃぅぇぉゃゅょっ・ー！？、。"},
    {"アイウエオハヒフヘホガギグゲゴ", "カキクケコマミムメモザジズゼゾ", "サシスセソヤ〇ユ〇ヨダヂヅデド",
     "タチツテトラリルレロバビブベボ", "ナニヌネノワ〇ヲ〇ンパピプペポ", "ァィゥェォャュョッ・ー！？、。"},
    {"ＡＢＣＤＥａｂｃｄｅ１２３４５", "ＦＧＨＩＪｆｇｈｉｊ６７８９０", "ＫＬＭＮＯｋｌｍｎｏ「」○△□",
     "ＰＱＲＳＴｐｑｒｓｔ（）＞％＠", "ＵＶＷＸＹｕｖｗｘｙ【】＆＝※", "Ｚ…～☆♪ｚ＋￥：・ー！？、。"},
};
// The ○ on the third page is another character, so it can still be typed.
constexpr const char* kNoCharacter = "〇";

// The mark cycles: each character turns into the next of its cycle, the last into the first.
constexpr const char* kMarkCycles[] = {
    "かが", "きぎ", "くぐ", "けげ", "こご", "さざ", "しじ", "すず", "せぜ", "そぞ", "ただ", "ちぢ", "てで", "とど",
    "はばぱ", "ひびぴ", "ふぶぷ", "へべぺ", "ほぼぽ", "っつづ",
    "ぁあ", "ぃい", "ぅう", "ぇえ", "ぉお", "ゃや", "ゅゆ", "ょよ",
    "カガ", "キギ", "クグ", "ケゲ", "コゴ", "サザ", "シジ", "スズ", "セゼ", "ソゾ", "タダ", "チヂ", "テデ", "トド",
    "ハバパ", "ヒビピ", "フブプ", "ヘベペ", "ホボポ", "ッツヅ",
    "ァア", "ィイ", "ゥウ", "ェエ", "ォオ", "ャヤ", "ュユ", "ョヨ",
};

// Two zero bytes cannot clash with a stored character, because SetName takes in only pairs that
// start with a lead byte.
constexpr NameEntry::Cell kEmpty{0, 0};

// The gap from 0xA0 to 0xDF holds the single-byte half-width katakana, which must not be taken for
// the start of a pair.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Indexes by character, not by byte, and checks no bounds. It works only on text made wholly of
// double-byte characters; a single-byte one would shift the pairs after it.
NameEntry::Cell CellAt(const char* text, std::size_t i) { return {text[2 * i], text[2 * i + 1]}; }

bool IsEmpty(const NameEntry::Cell& c) { return c == kEmpty; }

// The name the keyboard opens with: the player's name for the item's kind while the kind shows
// that name rather than its appearance; else the item's own name once it is known; else none.
std::string InitialName(const IItemImpl* item)
{
    if (!item)
        return {};
    if (const CDungeonItemManager* registry = ItemRegistry()) {
        const UnidentifiedInfo::Entry* entry =
            registry->Identification().Find(item->GetCategory(), item->GetKind());
        if (entry && !(entry->flags & UnidentifiedInfo::kShowAppearance) && !entry->name.empty())
            return entry->name;
    }
    // An unidentified item opens with an empty field, so the keyboard does not give its real name
    // away.
    if (item->IsUnidentified())
        return {};
    return item->GetGivenName() ? item->GetGivenName() : "";
}

} // namespace

NameEntry::Cell NameEntry::GridCell(std::int32_t page, std::int32_t index)
{
    if (page < 0 || page >= kPages || index < 0 || index >= kGridCells)
        return kEmpty;
    // Index 37 is row 2, column 7, which on page 0 is ゆ; index 36 beside it holds the placeholder
    // and comes back empty.
    const Cell c = CellAt(kGrid[page][index / kColumns], static_cast<std::size_t>(index % kColumns));
    return c == CellAt(kNoCharacter, 0) ? kEmpty : c;
}

NameEntry::Cell NameEntry::ToggleMark(Cell c)
{
    // A cycle of three such as はばぱ is six bytes, so length is 3 and ぱ at index 2 goes to index 0,
    // は. An empty cell matches no cycle and is returned unchanged.
    for (const char* cycle : kMarkCycles) {
        const std::size_t length = std::strlen(cycle) / 2;
        for (std::size_t i = 0; i < length; ++i)
            if (CellAt(cycle, i) == c)
                return CellAt(cycle, (i + 1) % length);
    }
    return c;
}

void NameEntry::Open(CActor* leader, float alpha, IItemImpl* item, const ItemNameTree* names)
{
    leader_ = leader;
    item_ = item;
    names_ = names;
    alpha_ = alpha;
    page_ = 0;
    cursor_ = 0;
    caret_ = 0;
    completions_.clear();
    nextCompletion_ = 0;
    typed_.clear();
    // The caret stays at 0 even when a name is filled in, so the first confirm replaces the first
    // character. Completions stay empty until the first edit.
    SetName(InitialName(item));
    if (ui_.guide) {
        ui_.guide->Hide();
        ui_.guide->Select(kGuideKeyboard);
    }
}

// Copies the text's double-byte characters into the cells in order (single-byte ones are
// skipped, so no cell is split); a full-width space becomes an empty cell.
void NameEntry::SetName(const std::string& text)
{
    // Clearing first keeps the tail of a longer earlier name from showing behind a shorter one.
    cells_.fill(kEmpty);
    const Cell space = CellAt("　", 0);
    std::size_t cell = 0;
    for (std::size_t i = 0; i < text.size() && cell < cells_.size();) {
        // A lead byte at the very end has no second half and is dropped, which also keeps the read
        // of text[i + 1] inside the string.
        if (!IsLeadByte(static_cast<unsigned char>(text[i])) || i + 1 >= text.size()) {
            ++i;
            continue;
        }
        const Cell c{text[i], text[i + 1]};
        cells_[cell++] = c == space ? kEmpty : c;
        i += 2;
    }
}

std::string NameEntry::PackedName() const
{
    // Stays -1 when no cell is filled, so the second loop does not run and the result is an empty
    // string. With あ in cell 0 and い in cell 2 it becomes 2, and the text is six bytes with a
    // full-width space in the middle.
    std::int32_t last = -1;
    for (std::int32_t i = 0; i < kCells; ++i)
        if (!IsEmpty(cells_[static_cast<std::size_t>(i)]))
            last = i;
    std::string text;
    for (std::int32_t i = 0; i <= last; ++i) {
        const Cell& c = cells_[static_cast<std::size_t>(i)];
        text += IsEmpty(c) ? std::string("　") : std::string(c.data(), 2);
    }
    return text;
}

// Gives the search key for completions: gaps the player left between characters do not keep a name
// from matching.
std::string NameEntry::PackedWithoutGaps() const
{
    std::string text;
    for (const Cell& c : cells_)
        if (!IsEmpty(c))
            text.append(c.data(), 2);
    return text;
}

// Along a row the column wraps within that row: left from column 0 gives (0 - 1 + 15) % 15 = 14.
// Otherwise the step is a whole row and wraps over the grid: up from cell 3 gives (3 - 15 + 90) %
// 90 = 78, the same column in the last row. Two moves are enough because no two blanks in kGrid
// are neighbours in either direction.
void NameEntry::MoveCursor(std::int32_t step, bool alongRow)
{
    // A cell without a character is passed over: the cursor moves once more the same way.
    for (int moves = 0; moves < 2; ++moves) {
        if (alongRow) {
            const std::int32_t row = cursor_ / kColumns;
            const std::int32_t column = (cursor_ % kColumns + step + kColumns) % kColumns;
            cursor_ = row * kColumns + column;
        } else {
            cursor_ = (cursor_ + step + kGridCells) % kGridCells;
        }
        if (!IsEmpty(GridCell(page_, cursor_)))
            return;
    }
}

// Runs after the player's own edits, not after a completion is filled in; otherwise the candidate
// would replace typed_ and restart the list it came from.
void NameEntry::RefreshCompletions()
{
    const std::string text = PackedWithoutGaps();
    completions_.clear();
    nextCompletion_ = 0;
    if (text.empty()) {
        typed_.clear();
        return;
    }
    // Kept with its gaps, unlike the search key, so that NextCompletion can restore exactly what
    // was typed.
    typed_ = PackedName();
    if (names_ && item_)
        completions_ = names_->CollectByPrefix(text, item_->GetCategory());
}

void NameEntry::NextCompletion()
{
    if (completions_.empty())
        return;
    // With two candidates, repeated presses show the first, the second, the typed text, then the
    // first again. The caret does not move.
    if (nextCompletion_ < completions_.size()) {
        SetName(completions_[nextCompletion_].substr(0, kCandidateBytes));
        ++nextCompletion_;
    } else {
        SetName(typed_);
        nextCompletion_ = 0;
    }
}

bool NameEntry::Update()
{
    // The branches are tried in order and each one returns, so a held direction takes precedence
    // over any other key, and up over the other directions.
    if (ui_.IsRepeat(kNameEntryUp) || ui_.IsRepeat(kNameEntryDown) || ui_.IsRepeat(kNameEntryLeft) || ui_.IsRepeat(kNameEntryRight)) {
        ui_.PlaySE(SECursor);
        if (ui_.IsRepeat(kNameEntryUp))
            MoveCursor(-kColumns, false);
        else if (ui_.IsRepeat(kNameEntryDown))
            MoveCursor(kColumns, false);
        else if (ui_.IsRepeat(kNameEntryLeft))
            MoveCursor(-1, true);
        else
            MoveCursor(1, true);
        return true;
    }
    if (ui_.IsRepeat(kCaretBack) || ui_.IsRepeat(kCaretOn)) {
        ui_.PlaySE(SECursor);
        caret_ += ui_.IsRepeat(kCaretBack) ? -1 : 1;
        // The caret stops at cells 0 and 15 instead of wrapping.
        caret_ = caret_ < 0 ? 0 : (caret_ >= kCells ? kCells - 1 : caret_);
        return true;
    }
    if (ui_.IsPressed(kNameEntryConfirm)) {
        ui_.PlaySE(SEConfirm);
        // Overwrites the cell under the caret and shifts nothing. In the last cell the caret stays
        // put, so further characters keep replacing that one.
        cells_[static_cast<std::size_t>(caret_)] = GridCell(page_, cursor_);
        if (caret_ < kCells - 1)
            ++caret_;
        RefreshCompletions();
        return true;
    }
    if (ui_.IsPressed(kNameEntryMulti)) {
        ui_.PlaySE(SEConfirm);
        NextCompletion();
        return true;
    }
    if (ui_.IsPressed(kPageButton)) {
        ui_.PlaySE(SECursor);
        page_ = (page_ + 1) % kPages;
        return true;
    }
    if (ui_.IsPressed(kMark)) {
        ui_.PlaySE(SEConfirm);
        // After typing, the caret stands one past the new character. With か in cell 0 and the
        // caret on empty cell 1, the mark therefore goes to cell 0 and makes が.
        std::int32_t at = caret_;
        if (IsEmpty(cells_[static_cast<std::size_t>(at)]) && at > 0)
            --at;
        Cell& c = cells_[static_cast<std::size_t>(at)];
        c = ToggleMark(c);
        RefreshCompletions();
        return true;
    }
    if (ui_.IsPressed(kNameEntryCancel)) {
        ui_.PlaySE(SECancel);
        // On an empty cell this acts as a backspace: あい with the caret on cell 2 becomes あ with
        // the caret on cell 1. On a filled cell the character there is deleted and the caret
        // stays.
        if (IsEmpty(cells_[static_cast<std::size_t>(caret_)]) && caret_ > 0)
            --caret_;
        for (std::int32_t i = caret_; i + 1 < kCells; ++i)
            cells_[static_cast<std::size_t>(i)] = cells_[static_cast<std::size_t>(i + 1)];
        // The shift leaves the last cell's character in two places, so the last one is emptied.
        cells_.back() = kEmpty;
        RefreshCompletions();
        return true;
    }
    if (ui_.IsPressed(kDone)) {
        ui_.PlaySE(SEConfirm);
        if (ui_.guide)
            ui_.guide->Hide();
        // An empty field is passed on as an empty string, not skipped.
        if (item_)
            item_->SetGivenName(PackedName().c_str());
        return false;
    }
    return true;
}

namespace {

constexpr KaRectF kNameEntryLineHighlight{137, 0, 145, 54};
constexpr KaRectF kCellFrame{956, 710, 998, 752};
constexpr KaRectF kUnderline{956, 752, 998, 758};
constexpr float kNameEntryHighlight[3] = {0.9450981f, 1, 0.30588236f};

void Window(UiDrawer& drawer, UiTexture* sheet, float left, float top, float right, float bottom)
{
    DrawFrame(MenuSheet::WindowBack, drawer, sheet, left, top, right - left, bottom - top);
    DrawFrame(MenuSheet::WindowFrame, drawer, sheet, left, top, right - left, bottom - top);
}

} // namespace

void NameEntry::Draw() const
{
    if (!ui_.drawer)
        return;
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    UiFont* font0 = ui_.Font(0);
    UiFont* font1 = ui_.Font(1);
    const float white[4] = {1, 1, 1, alpha_};
    const float highlight[4] = {kNameEntryHighlight[0], kNameEntryHighlight[1], kNameEntryHighlight[2], alpha_};
    // The colour is drawer state, so it is put back to white before the frame that callers draw on
    // top of the highlight.
    const auto highlightOver = [&](const KaRectF& box) {
        drawer.SetColor(highlight);
        DrawSprite(drawer, sheet, box, kNameEntryLineHighlight);
        drawer.SetColor(white);
    };
    const float dim[4] = {0, 0, 0, alpha_ * 0.5f};
    const KaRectF screen{0, 0, 1280, 720};
    drawer.FillRect(dim, &screen);
    drawer.SetColor(white);

    Window(drawer, sheet, 20, 50, 1262, 144);
    highlightOver({149, 69, 677, 123});
    DrawFrame(MenuSheet::Row, drawer, sheet, 150, 70, 526, 52);
    if (font1)
        DrawPlainText(*font1, "このアイテムの名前をへんこうします", 806, 84, white, 2);
    DrawItemPanel(ui_, item_, leader_, 150, 70, white);
    drawer.SetColor(white);

    Window(drawer, sheet, 20, 172, 1262, 266);
    for (std::int32_t k = 0; k < kCells; ++k) {
        const float x = 233.0f + 52.0f * static_cast<float>(k);
        DrawSprite(drawer, sheet, {x, 237, x + 42, 243}, kUnderline);
    }
    DrawSprite(drawer, sheet, {163, 187, 223, 219}, {128, 128, 188, 160});
    DrawSprite(drawer, sheet, {1066, 187, 1126, 219}, {188, 128, 248, 160});
    for (std::int32_t k = 0; k < kCells; ++k) {
        const float x = 233.0f + 52.0f * static_cast<float>(k);
        if (k == caret_)
            highlightOver({x, 195, x + 42, 237});
        DrawSprite(drawer, sheet, {x, 195, x + 42, 237}, kCellFrame);
        const Cell& c = cells_[static_cast<std::size_t>(k)];
        if (font0 && !IsEmpty(c)) {
            const char text[3] = {c[0], c[1], 0};
            DrawPlainText(*font0, text, x + 7, 195, white, 0);
            drawer.SetColor(white);
        }
    }

    Window(drawer, sheet, 20, 293, 276, 503);
    for (std::int32_t t = 0; t < kPages; ++t) {
        const float y = 323.0f + 52.0f * static_cast<float>(t);
        if (t == page_)
            highlightOver({57, y, 234, y + 44});
        DrawFrame(MenuSheet::Row, drawer, sheet, 58, y + 1, 175, 42);
    }
    if (font0) {
        DrawPlainText(*font0, "ひらがな", 82, 324, white, 0);
        DrawPlainText(*font0, "カタカナ", 82, 376, white, 0);
        DrawPlainText(*font0, "英数", 67, 427, white, 0);
        DrawPlainText(*font0, "/", 138, 427, white, 0);
        DrawPlainText(*font0, "記号", 163, 427, white, 0);
    }
    drawer.SetColor(white);

    Window(drawer, sheet, 297, 293, 1262, 656);
    for (std::int32_t i = 0; i < kGridCells; ++i) {
        const Cell c = GridCell(page_, i);
        if (IsEmpty(c))
            continue;
        const std::int32_t row = i / kColumns, column = i % kColumns;
        // Each block of five columns is set off by one extra cell width: column 4 starts at 544,
        // column 5 at 648 and column 14 at 1168.
        const float x = 336.0f + 52.0f * static_cast<float>(column) + 52.0f * static_cast<float>(column / 5);
        const float y = 323.0f + 52.0f * static_cast<float>(row);
        if (i == cursor_)
            highlightOver({x, y, x + 44, y + 44});
        DrawSprite(drawer, sheet, {x, y, x + 44, y + 44}, kCellFrame);
        if (font0) {
            const char text[3] = {c[0], c[1], 0};
            DrawPlainText(*font0, text, x + 8, y + 1, white, 0);
            drawer.SetColor(white);
        }
    }
}
