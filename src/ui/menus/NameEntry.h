#pragma once
// The on-screen keyboard that names an item: three pages of 6 x 15 characters, a name of 16
// double-byte cells with a caret, voiced and semi-voiced marks cycled on kana, and completions
// from the names of the item's category. Update answers false once the name is confirmed.

#include "ui/UiServices.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CActor;
class IItemImpl;
class ItemNameTree;

class NameEntry {
public:
    static constexpr std::int32_t kCells = 16;
    static constexpr std::int32_t kColumns = 15, kRows = 6, kGridCells = kColumns * kRows;
    static constexpr std::int32_t kPages = 3;
    using Cell = std::array<char, 2>;

    explicit NameEntry(const UiServices& ui) : ui_(ui) {}

    /// Starts naming the item (may be null) from the player's name for its kind, else, once the
    /// item is known, its own given name, full-width spaces as empty cells; page 0, cursor and
    /// caret 0; guide line 13. The name tree may be null.
    void Open(CActor* leader, float alpha, IItemImpl* item, const ItemNameTree* names = nullptr);
    /// The keyboard's input; false once the name was confirmed and given to the item.
    bool Update();
    /// The dimmed screen, the item's header, the name field, the page tabs and the grid, all
    /// at the alpha the keyboard was opened with.
    void Draw() const;

    /// The character of a grid cell of a page (two Shift-JIS bytes), or an empty cell.
    static Cell GridCell(std::int32_t page, std::int32_t index);
    /// The character a mark toggle turns c into; c itself when it takes no mark.
    static Cell ToggleMark(Cell c);
    /// Replaces the name by the text's double-byte characters in order (single-byte ones are
    /// skipped, so no cell is split); a full-width space becomes an empty cell.
    void SetName(const std::string& text);
    /// The cells packed as stored: empty cells before the last character as full-width spaces,
    /// those after it dropped.
    std::string PackedName() const;

    const std::array<Cell, kCells>& GetCells() const { return cells_; }
    std::int32_t GetCaret() const { return caret_; }
    std::int32_t GetCursor() const { return cursor_; }
    std::int32_t GetPage() const { return page_; }

private:
    void MoveCursor(std::int32_t step, bool alongRow);
    void RefreshCompletions();
    void NextCompletion();
    std::string PackedWithoutGaps() const;

    UiServices ui_;
    CActor* leader_ = nullptr;
    IItemImpl* item_ = nullptr;
    const ItemNameTree* names_ = nullptr;
    std::array<Cell, kCells> cells_{};
    std::string typed_;
    std::int32_t page_ = 0;
    std::int32_t caret_ = 0;
    std::int32_t cursor_ = 0;
    float alpha_ = 1;
    std::vector<std::string> completions_;
    std::size_t nextCompletion_ = 0;
};
