#pragma once
// The dispenser of the home floor: it sells the orbs that carry partner abilities (kinds 99 to
// 202) once the story flag of each kind is set, on five pages (all, then basic, ability,
// unique and spell-card orbs). A bought orb goes straight into storage; a purchase that storage
// could not take, or that the purse does not cover, is refused before any money moves.

#include "ui/Menu.h"
#include "ui/UiServices.h"
#include "ui/menus/ListSelector.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CActionManager;
class DungeonMenuController;
class IItemImpl;

/// The global flag that unlocks each orb kind from 99 to 202 for sale; -1 never sold.
extern const std::array<std::int8_t, 104> DispenserUnlockFlags;

class CDispenserMenu : public Menu {
public:
    static constexpr std::int32_t kFirstKind = 99, kLastKind = 202;
    static constexpr std::uint8_t kPageCount = 5;
    static constexpr std::int32_t kVisibleRows = 8;
    enum View : std::uint8_t { Browse = 0, Confirm = 1, Failure = 2 };
    /// Why the failure view refuses: the price, or storage that cannot take another orb.
    enum Refusal : std::uint8_t { TooExpensive = 0, StorageFull = 1 };
    static constexpr std::uint8_t kCursorMemory = 0x04;
    static constexpr std::int32_t kSEMoneyMoved = 32;
    static constexpr std::uint8_t kBuyCommand = 49;

    CDispenserMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus);
    ~CDispenserMenu() override;

    /// A floor start: the leader kept, everything back to the first page, the stock emptied
    /// (it is built again at the next opening).
    void SetActor(CActor* leader) override;
    std::int32_t GetMenuIndex() const override { return MenuDispenser; }
    /// The view (0 browse, 1 confirm, 2 failure).
    std::int32_t GetResult() const override { return view_; }
    /// The base transition; the page list is emptied once the menu has closed.
    bool UpdateTransition(float seconds) override;
    void Draw() override;
    /// Argument 0 opens the remembered page (cursor memory on) or page 0; another opens that
    /// view on page 0. The stock is built when empty, then the page's list.
    void Open(std::int32_t argument) override;
    /// Remembers the page and the selection when cursor memory is on.
    void Close() override;
    /// The view's input: 13 to leave, else -1.
    std::int32_t Update(float seconds) override;

    /// Whether an orb kind may be sold now (its flag positive and set).
    bool IsUnlocked(std::int32_t kind) const;
    /// Selects an entry of the page list (wrapping) and keeps it among the eight visible rows.
    void Select(std::int32_t index);

    std::uint8_t GetPage() const { return page_; }
    std::uint8_t GetCursor() const { return cursor_; }
    std::uint8_t GetListTop() const { return listTop_; }
    std::uint8_t GetRefusal() const { return refusal_; }
    bool IsPopupOpen() const { return popupSize_ > 0; }
    const std::vector<IItemImpl*>& Stock() const { return stock_; }
    const std::vector<IItemImpl*>& PageList() const { return pageList_; }
    /// The selected orb, or null.
    IItemImpl* Selected() const;
    /// The ability panel: the selected orb, browsed while the menu button is held in the list.
    const ListSelector& AbilityPanel() const { return abilities_; }

private:
    void BuildStock();
    void ClearStock();
    void BuildPageList();
    void RememberSelection();
    void RestoreSelection();
    void ChangePage(std::int32_t step);
    std::int32_t UpdateBrowse(float seconds);
    /// Whether storage can take one more orb of the kind.
    bool StorageTakes(std::int32_t kind) const;
    void Purchase();
    void DrawList(float alpha) const;
    void DrawQuestion(const char* text, const char* confirm, const char* cancel) const;

    UiServices ui_;
    CActor* leader_ = nullptr;
    std::uint8_t view_ = Browse;
    std::uint8_t page_ = 0;
    std::uint8_t cursor_ = 0;
    std::uint8_t listTop_ = 0;
    std::uint8_t rememberedPage_ = 0;
    std::uint8_t popupCursor_ = 0;
    std::uint8_t popupSize_ = 0;
    std::uint8_t flags_ = 0;
    std::uint8_t refusal_ = TooExpensive;
    std::vector<IItemImpl*> stock_;
    std::vector<IItemImpl*> pageList_;
    std::array<std::uint8_t, kPageCount> rememberedCursor_{};
    std::array<std::uint8_t, kPageCount> rememberedTop_{};
    std::vector<std::uint8_t> popupCommands_;
    float pulseTimer_ = 0;
    float popupTimer_ = 0;
    float dimTimer_ = 0;
    ListSelector abilities_;
};
