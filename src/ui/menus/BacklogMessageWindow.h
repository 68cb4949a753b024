#pragma once
// The configuration menu's first tab: the dungeon message log, nine display rows at a time,
// scrolled by one row (up, down) or nine (left, right), with a scroll bar beside it.

#include "ui/MenuDrawing.h"
#include "ui/MenuWindow.h"

#include <cstdint>

class DungeonMenuController;
class RichTextBuffer;

class BacklogMessageWindow : public MenuWindow {
public:
    static constexpr std::int32_t kPageRows = 9;

    BacklogMessageWindow(const UiServices& ui, DungeonMenuController& menus);

    void Draw() override;
    /// Takes the message log afresh, shows its newest nine rows and selects the guide.
    void Open() override;
    void Close() override;
    /// Scroll keys (each plays SE0002, also when the view cannot move); always -1.
    std::int32_t HandleInput(float seconds) override;
    /// Moves the view n rows back (negative: forward), between the newest page and the oldest
    /// row; nothing with nine rows or fewer.
    void ScrollBy(std::int32_t n);

    std::int32_t GetOffset() const { return offset_; }
    std::uint32_t GetRows() const { return rows_; }
    std::uint32_t GetTopLine() const { return topLine_; }
    std::uint32_t GetTopRow() const { return topRow_; }

private:
    void FindTop();
    void DrawScrollBar(UiDrawer& drawer, UiTexture* sheet) const;

    DungeonMenuController& menus_;
    RichTextBuffer* log_ = nullptr;
    std::uint32_t topLine_ = 0;
    std::uint32_t topRow_ = 0;
    std::int32_t offset_ = 0;
    std::uint32_t rows_ = 0;
};
