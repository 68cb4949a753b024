#pragma once
// The storage counter: moves items between the leader's inventory and the storage kept between
// runs. It opens on a choice of three answers (deposit, withdraw, deposit everything), then
// shows one of two lists (the storage's stacks or the leader's items) in eleven pages (all,
// then one per item category), a command popup per entry, the view inside a container, and
// renaming on the name-entry keyboard. It changes items at once and queues no action; every
// message it shows ends the visit.

#include "adventure/ChoiceBox.h"
#include "ui/ItemPanels.h"
#include "ui/Menu.h"
#include "ui/UiServices.h"
#include "ui/menus/ListSelector.h"
#include "ui/menus/NameEntry.h"

#include <array>
#include <cstdint>
#include <vector>

class CActionManager;
class DungeonMenuController;
class IItemImpl;
class StorageItemManager;
struct StorageDatum;

class StorageMenu : public Menu {
public:
    static constexpr std::int32_t kPages = 11;
    static constexpr std::int32_t kRows = 8;
    static constexpr std::int32_t kCarryLimit = 20;
    /// Orbs of this kind and above are the partners' abilities: never listed by the storage.
    static constexpr std::int16_t kFirstPartnerOrb = 99;
    enum Side : std::uint8_t { SideStorage = 0, SideOwn = 1, SideContainer = 2 };
    enum View : std::uint8_t {
        ViewChoice = 0, ViewList = 1, ViewName = 2, ViewDepositAllQuestion = 3, ViewDepositAll = 4, ViewMessage = 5,
        ViewLeave = 6,
    };
    enum Command : std::uint8_t { CommandLookInside = 5, CommandDeposit = 14, CommandWithdraw = 15 };
    enum Flag : std::uint8_t { FlagIssued = 0x04, FlagCursorMemory = 0x10, FlagShowContents = 0x20 };

    static constexpr const char* kStorageFull = "これ以上はあずけることができません";
    static constexpr const char* kCarryFull = "所持できる限界数を超えています";
    static constexpr const char* kDepositAllQuestion = "もちものを全てあずけますか？";
    static constexpr const char* kDepositAllDone = "もちものを全てあずけました";

    StorageMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus);

    /// Keeps the leader and starts afresh: side, selections, view, popup and path cleared (the
    /// page stays).
    void SetActor(CActor* leader) override;
    std::int32_t GetMenuIndex() const override { return MenuStorage; }
    /// The side (0 storage, 1 own items, 2 inside a container).
    std::int32_t GetResult() const override { return side_; }
    /// The opening or closing, then the answers of the controller's dialog; false (lists
    /// emptied) once closed or when a message was acknowledged.
    bool UpdateTransition(float seconds) override;
    void Draw() override;
    /// The choice box with its three answers; the cursor memory and the contents flag taken from
    /// the settings (remembered selections cleared when the memory is off).
    void Open(std::int32_t argument) override;
    /// Remembers the page and selection of the side (cursor memory on) and stores the contents
    /// flag back into the settings.
    void Close() override;
    /// The frame's input in the current view: -1 to stay, 13 or 14 to leave the menus.
    std::int32_t Update(float seconds) override;
    void ClearIssuedAction() override { flags_ &= static_cast<std::uint8_t>(~FlagIssued); }
    bool HasIssuedAction() const override { return (flags_ & FlagIssued) != 0; }

    /// Fills the side's list for the page (popup closed, both lists emptied first).
    void BuildList();
    /// Selects an entry of the side's list (wrapping past either end) and keeps it in the eight
    /// shown rows; an empty list selects nothing.
    void Select(std::int32_t index);
    /// Moves the shown rows and the cursor by a page of eight, clamped to the list.
    void ScrollPage(std::int32_t delta);
    /// The remembered selection of the page (cursor memory on), else the first entry.
    void RestoreSelection();
    /// Fills the popup with the commands of the selected entry; false when it offers none.
    bool BuildPopup();
    /// Carries out the command under the popup cursor.
    void RunCommand();
    /// Stores the item; false (and the message shown) when it is unpaid or storage refuses it,
    /// the item then staying where it was.
    bool Deposit(IItemImpl* item);
    /// Takes the stored item out into the leader's inventory; the message when twenty are
    /// carried, nothing taken.
    void Withdraw(IItemImpl* item);

    std::uint8_t GetSide() const { return side_; }
    std::uint8_t GetPage() const { return page_; }
    std::uint16_t GetCursor() const { return cursor_; }
    std::uint16_t GetListTop() const { return side_ == SideStorage ? storageTop_ : ownTop_; }
    std::uint8_t GetView() const { return view_; }
    std::uint8_t GetFlags() const { return flags_; }
    std::int32_t PathDepth() const { return static_cast<std::int32_t>(path_.size()); }
    const std::vector<IItemImpl*>& ItemList() const { return itemList_; }
    const std::vector<StorageDatum*>& StorageList() const { return storageList_; }
    /// The popup's commands (empty while it is closed) and its cursor.
    std::vector<std::uint8_t> PopupCommands() const { return {popup_.begin(), popup_.begin() + popupSize_}; }
    std::uint8_t GetPopupCursor() const { return popupCursor_; }
    const ChoiceBox& Choices() const { return choices_; }
    const ListSelector& Abilities() const { return abilities_; }
    /// The item of the selected entry (a stack's item in side 0), or null.
    IItemImpl* SelectedItem() const;

private:
    struct PathRecord {
        std::uint8_t side, page, command;
        std::uint16_t top;
        IItemImpl* item;
    };

    std::int32_t UpdateChoice(float seconds);
    std::int32_t UpdateList(float seconds);
    void ChangePage(std::int32_t step);
    /// Button 4 with button 9, either held first, shows or hides a selected container's contents.
    void ToggleContentsPanel();
    void SwitchSide();
    void Rename();
    void Tidy();
    void EnterContainer();
    void LeaveContainer();
    void ShowMessage(const char* text);
    void ShowSelection();
    void BuildStorageList();
    void BuildOwnList();
    void BuildContainerList();
    std::int32_t ListSize() const;
    std::uint16_t& ListTop() { return side_ == SideStorage ? storageTop_ : ownTop_; }
    void RememberSelection(std::uint8_t side);
    bool CursorMemory() const { return (flags_ & FlagCursorMemory) != 0; }
    /// The remembered slot of a side (0 storage, 1 own and inside a container).
    static std::size_t Slot(std::uint8_t side, std::uint8_t page) { return (side == SideStorage ? 0 : kPages) + page; }

    void DrawList() const;
    void DrawPageTabs(float alpha) const;
    void DrawRows(float alpha) const;
    void DrawPopup(float alpha) const;
    void DrawKeyLabels(float alpha) const;

    UiServices ui_;
    DungeonMenuController& menus_;
    CActor* leader_ = nullptr;
    std::uint8_t side_ = SideStorage;
    std::uint8_t page_ = 0;
    std::uint16_t cursor_ = 0;
    std::uint16_t storageTop_ = 0;
    std::uint16_t ownTop_ = 0;
    std::array<std::uint8_t, 2> rememberedPage_{};
    std::uint8_t view_ = ViewChoice;
    std::uint8_t popupCursor_ = 0;
    std::uint8_t popupSize_ = 0;
    std::uint8_t flags_ = 0;
    std::vector<IItemImpl*> itemList_;
    std::vector<StorageDatum*> storageList_;
    std::vector<PathRecord> path_;
    std::array<std::uint16_t, 2 * kPages> rememberedCursor_{};
    std::array<std::uint16_t, 2 * kPages> rememberedTop_{};
    std::array<std::uint8_t, 8> popup_{};
    float pagePulse_ = 0;
    float popupTimer_ = 0;
    float dimTimer_ = 0;
    ListSelector abilities_;
    ItemDetailPanel detail_;
    const IItemImpl* contents_ = nullptr;
    NameEntry names_;
    ChoiceBox choices_;
};
